// The generation run over seeded titles: which titles get a new slip, a
// reused one or none, what is stored, notified and printed; the slip's
// e-mail notification; the homologation check of a title-screen run.
#include <algorithm>
#include <fstream>

#include "Apoio.h"
#include "cobrebemx/ContaCorrente.h"
#include "finance/banks/U_HomologacaoBoleto.h"
#include "finance/banks/U_Rel_DivergenciaHomologacao.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "integrations/notifications/U_Notify.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "support/BancoPix.h"
#include "vcl/ComCtrls.h"

namespace slipgen_test {
namespace {

// Drives GerarBoleto over rows each test inserts and judges the outcome from outside: table
// contents, the dialogs logged by erp.Ui(), the command lines in programas and the pages given to
// the spooler. A test seeds banks and titles, names its titles through Selecao, then calls Gera.
// The same fixture serves the runs, the notification tests under an alias and the derived
// homologation tests. F_eDoc and AvisoNotificacao are shared state: while F_eDoc points at a
// manager form, messages are looked for in that form's log, so tests that set it put it back to
// nullptr before freeing the form.
class Run : public Geracao {
protected:
    void SetUp() override {
        Geracao::SetUp();
        // Assigns instead of appending, so paginas holds the pages of the last spooled job alone.
        cobrebemx::SetSpooler([this](const std::vector<std::string>& p) { paginas = p; });
        // The company e-mails its slips: a template with tags, a sender and
        // the customer's financial address.
        erp.Script(R"(
UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1;
INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@boigordo.com.br');
INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (1,
  'Boleto NF <titulo_numero_nota>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, vence em <Titulo_Data_Vencimento>.<CLIENTE_TOTAL_ATRASADOS> Anexo: <LISTA_ANEXO>', 1);
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 101, 'compras@boacarne.com.br', 'FI');
)");
    }
    void TearDown() override {
        // The lambda holds this, so it has to go before the fixture does; a later print job would
        // otherwise write into a destroyed object.
        cobrebemx::SetSpooler(nullptr);
        Geracao::TearDown();
    }
    // Replaces the whole selection, so the list given is exactly what the next run finds and an
    // empty list leaves nothing selected. Title keys go in under the default chave 10; the runs
    // with origin "A" pass invoice keys such as 9101 under 9.
    void Selecao(const std::vector<int>& chaves, int chave = 10) {
        Exec("DELETE FROM KORVA.CLAUSULA_IN");
        for (int c : chaves)
            Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (" + std::to_string(chave) + ", " +
                 std::to_string(c) + ")");
    }
    // Plants a stored slip without a run, so that reuse can be tested. The row id is titulo + 100
    // (9002 gives 9102), so a second call for the same title would repeat the id. The creation
    // date lies one day back, and the PDF goes in through the :B bind because its bytes cannot
    // stand in the SQL text.
    void Guardado(int titulo, const std::string& nome) {
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
             "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (" + std::to_string(titulo + 100) + ", " +
             std::to_string(titulo) + ", '" + nome + "', :B, SYSDATE - 1)",
             {{"B", rtl::Variant(Bytes(Pdf("guardado.pdf", nome))), false}});
    }
    static rtl::Bytes Bytes(const std::string& caminho) {
        const std::string d = rtl::ReadFileText(caminho);
        return rtl::Bytes(d.begin(), d.end());
    }
    // The run; false also when it ended with a silent abort.
    bool Gera(const std::string& origem, const std::string& operacao, bool regerar, bool enviar,
              bool somenteGerado = false, bool* abortou = nullptr) {
        // Only EAbort is absorbed here; other exceptions reach the test, which the title-screen
        // cases depend on. A plain false and an abort both come back as false, and abortou tells
        // them apart. It is set to true but not to false, so the caller must initialise it.
        try {
            // The run gets a fixed time instead of the current one, and "teste" is the text later
            // found in the slip's JUSTIFICATIVA column.
            return Form().GerarBoleto(origem, operacao, 0, testsupport::FixedNow(), "teste", regerar, enviar, false,
                                      somenteGerado);
        } catch (const rtl::EAbort&) {
            if (abortou) *abortou = true;
            return false;
        }
    }
    int Conta(const std::string& sql) { return int(Scalar(sql).AsInteger()); }
    // Slips planted with Guardado count too, so a reused slip leaves 1 and a regenerated one makes
    // 2.
    int Guardados(int titulo) {
        return Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(titulo));
    }
    // Counts the whole table, not one title or one run: rows from an earlier run in the same test
    // stay in the number unless they are deleted.
    int Notificacoes() { return Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"); }
    // How the merged slips went out: "lp" printed, "xdg-open" shown, "" not at all.
    std::string Saida() {
        // Each entry is one started program with its arguments, the program's name first. The
        // first entry whose last argument names Merge.pdf decides, so a test that reads Saida
        // after several runs clears programas in between. The empty() check must come first, since
        // back() on an empty vector is undefined.
        for (const auto& p : programas)
            if (!p.empty() && p.back().find("Merge.pdf") != std::string::npos) return p.front();
        return "";
    }
    std::vector<std::string> paginas;
};

// The same empty selection is tried both ways: normally the text appears in a dialog and the run
// aborts silently, while with the title-screen flag on the same text arrives as an exception.
TEST_F(Run, SelecaoVaziaSoAvisa) {
    Banco(341);
    Selecao({});
    bool abortou = false;
    EXPECT_FALSE(Gera("M", "I", false, false, false, &abortou));
    EXPECT_TRUE(abortou);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não há boletos a serem impressos!"});
    Form().ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        Gera("M", "I", false, false);
        // Also reached when the run aborts silently, because Gera turns EAbort into a return
        // value.
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Não há boletos a serem impressos!");
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

TEST_F(Run, GeraGuardaLinhaDigitavelNotificaEImprime) {
    // CHR(13) and CHR(10) put a real line break before the last sentence. <multa> is a tag filled
    // in by the run; the stored line shows it as 2,00.
    Banco(341, "OBSERVACAO_BOLETO = 'Nao receber apos 30 dias. Cobrar multa de <multa>%.' || CHR(13) || CHR(10) || "
               "'Sem ponto final'");
    Titulo(9001, 341);
    // Only the second title gets its own amount, so the VALOR_BOLETO check on 9002 further down
    // shows that the slip took the value of its own title.
    Titulo(9002, 341, "VALOR = 250.5");
    Selecao({9001, 9002});
    EXPECT_TRUE(Gera("M", "I", false, true));
    for (int t : {9001, 9002}) EXPECT_EQ(Guardados(t), 1) << t;
    // the number came from the database, the digitable line is the bank's
    auto tit = Rows("SELECT NUMERO_TITULO_BANCO, LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER "
                    "ORDER BY SEQUENCIAL_TITULO_RECEBER");
    EXPECT_FALSE(tit[0][0].IsNull());
    // A digitable line starts with the bank code, 341, and the currency digit 9. Its 47 digits are
    // written with 3 points and 4 spaces, which gives the 54 characters checked next.
    EXPECT_EQ(tit[0][1].AsString().substr(0, 5), "34191");
    EXPECT_EQ(tit[0][1].AsString().size(), 54u);
    EXPECT_NE(tit[0][1].AsString(), tit[1][1].AsString());
    // three sentences, only two ending with a full stop: two lines, six empty
    auto linhas = Rows("SELECT LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_8, ORIGEM, "
                       "JUSTIFICATIVA, VALOR_BOLETO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
    EXPECT_EQ(linhas[0][0].AsString(), "Nao receber apos 30 dias.");
    EXPECT_EQ(linhas[0][1].AsString(), "Cobrar multa de 2,00%.");
    // Oracle keeps an empty string as NULL, so an unused instruction line is accepted in either
    // form.
    EXPECT_TRUE(linhas[0][2].IsNull() || linhas[0][2].AsString().empty());
    EXPECT_TRUE(linhas[0][3].IsNull() || linhas[0][3].AsString().empty());
    EXPECT_EQ(linhas[0][4].AsString(), "M");
    EXPECT_EQ(linhas[0][5].AsString(), "teste");
    EXPECT_DOUBLE_EQ(linhas[0][6].AsFloat(), 250.5);
    // one notification per title, its attachment the stored slip's bytes
    auto n = Rows("SELECT N.ASSUNTO, N.MENSAGEM, N.DESTINATARIO, N.REMETENTE, N.ENVIADO, N.TIPO, N.TABELA, N.CHAVE, "
                  "A.NOME_ARQUIVO, A.ANEXO, B.BOLETO_IMPRESSO FROM KORVA.NOTIFICACAO N "
                  "JOIN KORVA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                  "JOIN KORVA_FIN.TITULO_RECEBER_BOLETO B ON B.SEQUENCIAL_TITULO_RECEBER = N.CHAVE "
                  "ORDER BY N.CHAVE");
    // The inner joins drop a notification that lacks an attachment or a stored slip and would
    // repeat one that had two, so this count tests three tables at once. It is an ASSERT because
    // the rows are indexed below.
    ASSERT_EQ(n.size(), 2u);
    // No invoice is seeded for these titles, so the number tag comes out empty and the subject
    // ends in a blank. With invoices, as in the automatic run further down, it reads "Boleto NF
    // 4512".
    EXPECT_EQ(n[0][0].AsString(), "Boleto NF ");
    // <CLIENTE_TOTAL_ATRASADOS> is empty here, so " Anexo" follows the point directly. The file
    // name is chosen by the run and is therefore taken from the row itself.
    EXPECT_EQ(n[0][1].AsString(),
              "Prezado ACOUGUE BOA CARNE LTDA, vence em 10/03/2026. Anexo: " + n[0][8].AsString());
    EXPECT_EQ(n[0][2].AsString(), "compras@boacarne.com.br");
    EXPECT_EQ(n[0][3].AsString(), "cobranca@boigordo.com.br");
    EXPECT_EQ(n[0][4].AsInteger(), 0);
    EXPECT_EQ(n[0][5].AsString(), "E");
    EXPECT_EQ(n[0][6].AsString(), "KORVA_FIN.TITULO_RECEBER");
    EXPECT_EQ(n[0][7].AsString(), "9001");
    EXPECT_EQ(n[0][9].AsBytes(), n[0][10].AsBytes());
    // Without a minimum size the comparison above would also pass if both blobs were empty.
    EXPECT_GT(n[0][9].AsBytes().size(), 1000u);
    EXPECT_EQ(Saida(), "lp");
}

// The first title's observation carries a tag, the second title's bank has
// no observation: the second slip still shows its own abatement amount and,
// in the invoice method, its fixed protest line.
TEST_F(Run, MarcasDaObservacaoNaoPassamAoTituloSeguinte) {
    // Only title 9002 gets the abatement instruction, with 50,00 as its complement, so an amount
    // of 50 on the slip can come from no other title.
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (1, 'ABATIMENTO', 'A', 'N', 'A')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (9002, 1, '50,00')");
    const std::string protesto = "Sujeito a protesto apos 03 dias do vencimento";
    struct Caso {
        // metodo is pasted into the UPDATE as it stands, so it must be a complete SQL literal:
        // NULL, or 'METODO_E' with its own quotes.
        const char *observacao, *metodo;
    } casos[] = {
        {"Abatimento de <valor abatimento>.", "NULL"},
        {"Protesto em <dias protesto> dias.", "'METODO_E'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.observacao);
        // Each round inserts banks and titles under the same keys again, so it has to begin with
        // Recomeca.
        Recomeca();
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = ") + c.metodo);
        Banco(341, std::string("OBSERVACAO_BOLETO = '") + c.observacao + "'");
        Banco(237);
        Titulo(9001, 341);
        Titulo(9002, 237);
        Selecao({9001, 9002});
        ASSERT_TRUE(Gera("M", "I", false, false));
        // After the run gbBoleto still holds the data of the last title, here 9002.
        EXPECT_DOUBLE_EQ(double(Form().gbBoleto->DescontoAbatimento), 50);
        auto l = Rows("SELECT LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4 "
                      "FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
        ASSERT_EQ(l.size(), 1u);
        std::vector<std::string> linhas;
        // NULL columns become empty strings so that the search below compares plain text over all
        // four lines.
        for (const auto& v : l[0]) linhas.push_back(v.IsNull() ? std::string() : v.AsString());
        const bool temProtesto = std::find(linhas.begin(), linhas.end(), protesto) != linhas.end();
        // Checked in both directions: with 'METODO_E' one of the four lines must be the protest
        // text, and with NULL none may be.
        EXPECT_EQ(temProtesto, std::string(c.metodo) != "NULL");
    }
}

// The first title's account prints its guarantor and its address, the
// second title's account neither: the second slip shows no guarantor and
// no address under its beneficiary.
TEST_F(Run, AvalistaEEnderecoNaoPassamAoTituloSeguinte) {
    // 9001 runs alone first to prove that the guarantor and address do get filled. Otherwise the
    // empty fields expected in the second round would also pass if the account's data were never
    // read.
    for (const std::vector<int>& titulos : {std::vector<int>{9001}, std::vector<int>{9001, 9002}}) {
        SCOPED_TRACE(titulos.size());
        Recomeca();
        Banco(341, "", "IMPRIME_SACADOR_AVALISTA = 1, SACADOR_AVALISTA = 'FACTORING X LTDA', "
                       "CPF_CNPJ_AVALISTA = '12.345.678/0001-95', IMPRIME_ENDERECO_CEDENTE = 1, "
                       "ENDERECO = 'RUA DO FOMENTO', NUMERO = '9', BAIRRO = 'CENTRO', CIDADE = 'CAMPINAS', "
                       "UF = 'SP', CEP = '13010-000'");
        Banco(237, "", "IMPRIME_SACADOR_AVALISTA = 0, IMPRIME_ENDERECO_CEDENTE = 0");
        Titulo(9001, 341);
        Titulo(9002, 237);
        Selecao(titulos);
        ASSERT_TRUE(Gera("M", "I", false, false));
        const TgbTitulo& b = *Form().gbBoleto;
        if (titulos.size() == 1) {  // the first title's own slip
            EXPECT_EQ(b.SacadoAvalista.Nome, "FACTORING X LTDA");
            // The account holds the number with punctuation and the slip must carry digits only:
            // 12.345.678/0001-95 becomes 12345678000195.
            EXPECT_EQ(b.SacadoAvalista.NumeroCPFCGC, "12345678000195");
            // The address is put together from six columns: the number follows the street after a
            // bare comma, the remaining parts are joined by " - ", and the postal code gets the
            // prefix "CEP: ".
            EXPECT_EQ(b.Cedente.EnderecoCedente, "RUA DO FOMENTO,9 - CENTRO - CAMPINAS - SP - CEP: 13010-000");
        } else {
            // Shows that the object now describes the second account, so the empty fields below
            // are that account's result and not those of an object nobody filled.
            EXPECT_EQ(b.Cedente.Nome, "CONTA 237");
            EXPECT_EQ(b.SacadoAvalista.Nome, "");
            EXPECT_EQ(b.SacadoAvalista.NumeroCPFCGC, "");
            EXPECT_EQ(b.Cedente.EnderecoCedente, "");
        }
    }
}

// Title 9002 starts with one planted slip in each case, and 9001 with none except in the supplier
// case. Read the expected counts from there: 1 and 1 means 9001 was generated and 9002 reused, 1
// and 2 means 9002 got another slip, 0 and 1 means 9001 was left out.
TEST_F(Run, CasosDeReusoEnvioEFaturamento) {
    struct Caso {
        const char* nome;
        const char* origem;
        const char* operacao;
        bool regerar, enviar, somenteGerado;
        int apenasSeNaoExistir, faturamento;
        const char* supplier;   // SUPPLIER_CODIGO_AUTORIZACAO of title 9001
        bool resultado;
        // Counts after the run, planted slips included. The operation decides whether a reused
        // slip is notified: with "N" both titles send, giving 2, while the billing case with "I"
        // also asks for sending but gives 1, that of the newly generated 9001.
        int guardados9001, guardados9002, notificacoes;
        const char* saida;
    } casos[] = {
        // a stored slip is reused: no new number, its PDF in the merge
        {"reuso I", "M", "I", false, false, false, 0, 0, nullptr, true, 1, 1, 0, "lp"},
        // "N" sends the stored slip's notification again (and the new one's)
        {"reenvio N", "M", "N", false, true, false, 0, 0, nullptr, true, 1, 1, 2, "lp"},
        // regenerating makes a second slip of the stored title
        {"regerar", "M", "I", true, false, false, 0, 0, nullptr, true, 1, 2, 0, "lp"},
        // the last title already had a slip: nothing printed at the end
        {"apenas se nao existir", "M", "I", false, false, false, 1, 0, nullptr, true, 1, 1, 0, ""},
        // only stored slips are collected
        {"somente gerado", "M", "I", false, false, true, 0, 0, nullptr, true, 0, 1, 0, "lp"},
        // a supplier-financed first title is never regenerated, nor any later one
        {"supplier", "M", "I", true, false, false, 0, 0, "AUT-77", true, 1, 1, 0, "lp"},
        // in the billing workspace the run never prints
        {"faturamento", "M", "I", false, true, false, 0, 1, nullptr, true, 1, 1, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomeca();
        // Notificacoes counts the whole table and Saida takes the first match, so rows or programs
        // left by the previous case would be read as this one's.
        Exec("DELETE FROM KORVA.NOTIFICACAO");
        Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
        programas.clear();
        Banco(341);
        Titulo(9001, 341, c.supplier ? std::string("SUPPLIER_CODIGO_AUTORIZACAO = '") + c.supplier + "'" : "");
        Titulo(9002, 341);
        Guardado(9002, "Antigo9002.pdf");
        if (c.supplier) Guardado(9001, "Antigo9001.pdf");
        Selecao({9001, 9002});
        // Both settings are written in each round, the zero values included, so no case inherits
        // them from the one before.
        Form().SetEnviaBoletoApenasSeNaoExistir(c.apenasSeNaoExistir);
        Form().Faturamento = c.faturamento;
        EXPECT_EQ(Gera(c.origem, c.operacao, c.regerar, c.enviar, c.somenteGerado), c.resultado);
        EXPECT_EQ(Guardados(9001), c.guardados9001);
        EXPECT_EQ(Guardados(9002), c.guardados9002);
        EXPECT_EQ(Notificacoes(), c.notificacoes);
        EXPECT_EQ(Saida(), c.saida);
        // A reused slip must not draw a number from the bank, so 9002 keeps NULL. The regenerated
        // slip goes through generation again and is left out of this check.
        if (c.regerar && !c.supplier) continue;
        EXPECT_TRUE(Scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9002")
                        .IsNull());
    }
}

// Sending is asked for and the slip is stored, but the flag on the collection kind keeps the
// automatic run from notifying the customer, and nothing is printed.
TEST_F(Run, AutomaticoNaoEnviaEspecieQueNaoEmiteNoFaturamento) {
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET NAO_EMITE_BOLETO_FATURAMENTO = 1 WHERE ID_ESPECIE_COBRANCA = 1");
    Banco(341);
    Titulo(9001, 341);
    Nota(9101, 4512, 9001);
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    // An automatic run is given invoices, not titles: 9101 is the invoice that Nota tied to title
    // 9001, and the run has to find the title through it.
    Selecao({9101}, 9);
    EXPECT_TRUE(Gera("A", "N", false, true));
    EXPECT_EQ(Guardados(9001), 1);
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(Saida(), "");
}

// With UTILIZA_COBREBEMX the slip goes straight to the spooler and the run aborts after it. Two
// titles are selected but one page is spooled, so 9002 is not reached, and the usual storing,
// notifying and merging do not take place.
TEST_F(Run, ComponenteExternoNoPrimeiroTituloImprimeEPara) {
    Banco(237, "", "UTILIZA_COBREBEMX = 1");
    Titulo(9001, 237);
    Titulo(9002, 237);
    Selecao({9001, 9002});
    bool abortou = false;
    EXPECT_FALSE(Gera("M", "I", false, true, false, &abortou));
    EXPECT_TRUE(abortou);
    EXPECT_EQ(paginas.size(), 1u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(Saida(), "");
}

TEST_F(Run, PixSemLocalizacaoDeixaOTituloDeFora) {
    Banco(341, "", "CIDADE = 'CAMPINAS', CEP = '13010000', UF = 'SP'");
    // The Pix settings belong to one company, account and collection kind. The titles below name
    // account 3410 themselves so that they match this row.
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
         "QR_CODE_GERAR, QR_CODE_CHAVE_PIX) VALUES (1, 3410, 1, 1, '60701190000104')");
    // a known location rebuilds its QR code without asking the bank; one
    // without its address comes back empty
    Titulo(9001, 341, "QR_CODE_ID_LOCATION = '77', QR_CODE_LOCATION = 'pix.itau.com.br/qr/v2/cobv/abc', "
                      "QR_CODE_ID_TX = 'TX9001', SEQUENCIAL_CONTA_CORRENTE = 3410");
    // This title has a location id but no address, which is the case that must stay without a
    // slip.
    Titulo(9002, 341, "QR_CODE_ID_LOCATION = '78', SEQUENCIAL_CONTA_CORRENTE = 3410");
    Titulo(9003, 341, "SEQUENCIAL_CONTA_CORRENTE = 3410");
    // 9003 has a location and its id but no QR_CODE_ID_TX, and still gets its slip: a missing
    // transaction id does not keep a title out.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET QR_CODE_LOCATION = 'pix.itau.com.br/qr/v2/cobv/def', "
         "QR_CODE_ID_LOCATION = '79' WHERE SEQUENCIAL_TITULO_RECEBER = 9003");
    Selecao({9001, 9002, 9003});
    // The result is still true although the title in the middle was left out, because the last one
    // succeeded.
    EXPECT_TRUE(Gera("M", "I", false, false));
    EXPECT_EQ(Guardados(9001), 1);
    EXPECT_EQ(Guardados(9002), 0);
    EXPECT_EQ(Guardados(9003), 1);
    auto qr = Rows("SELECT QR_CODE_ID_LOCATION, QR_CODE_LOCATION, QR_CODE_ID_TX, QR_CODE_CHAVE_PIX, QR_CODE_COPIA_COLA "
                   "FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9001");
    EXPECT_EQ(qr[0][0].AsString(), "77");
    EXPECT_EQ(qr[0][1].AsString(), "pix.itau.com.br/qr/v2/cobv/abc");
    EXPECT_EQ(qr[0][2].AsString(), "TX9001");
    EXPECT_EQ(qr[0][3].AsString(), "60701190000104");
    // A Pix copy-and-paste code begins with field 00 of length 02 and value 01, hence 000201.
    EXPECT_EQ(qr[0][4].AsString().substr(0, 6), "000201");
    EXPECT_EQ(Saida(), "lp");
    // without a manager the clerk is told which title was left without one
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não foi possível gerar o QR Code PIX do título T9002!"});
}

// The bank refuses the charge's location: a manager's run logs that title
// in red and goes on with the next; its result is the last title's.
TEST_F(Run, PixRecusadoPeloBancoNaExecucaoDoGerenciador) {
    testsupport::BancoPix pix(pasta / "pix");
    // The test bank answers 400 when asked to create a location. Requests that create none are not
    // affected.
    pix.banco->AddSwitch({"POST", "/loc", 400, -1, 0, "Requisição inválida"});
    Banco(341, "", "CIDADE = 'CAMPINAS', CEP = '13010000', UF = 'SP'");
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 3410, 1)");
    // The UPDATE has no WHERE clause and needs the row inserted just above; on an empty table it
    // would change nothing.
    Exec("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET " + pix.ColunasCobranca());
    Titulo(9001, 341, "SEQUENCIAL_CONTA_CORRENTE = 3410");
    // 9002 already has a location and its address, so it needs nothing from the refusing bank.
    // 9001 has neither and must ask.
    Titulo(9002, 341, "SEQUENCIAL_CONTA_CORRENTE = 3410, QR_CODE_ID_LOCATION = '77', "
                      "QR_CODE_LOCATION = 'pix.itau.com.br/qr/v2/cobv/abc'");
    auto* gerenciador = new TF_eDoc(nullptr);
    F_eDoc = gerenciador;
    // Runs when the test ends, also after an exception. F_eDoc is cleared before the form is freed
    // so that nothing can reach a dead form through it.
    rtl::TFinally fecha([&] {
        F_eDoc = nullptr;
        gerenciador->Free();
    });
    // A reference into the form: it is valid until fecha frees the form at the end of the test.
    vcl::TRichEdit& log = *gerenciador->RichProgresso;
    auto linhaVermelha = [&](const std::string& texto) {
        // The whole line must match, not just a part, and the first match decides. VCL colours
        // keep red in the lowest byte, so 255 is pure red.
        for (int i = 0; i < log.Lines.Count(); ++i)
            if (log.Lines[i] == texto) return log.LineAttributes(i).Color == vcl::TColor(255);
        return false;
    };
    const std::string t9001 = "Não foi possível gerar o QR Code PIX do título T9001!";
    Selecao({9001, 9002});
    EXPECT_TRUE(Gera("M", "I", false, true));
    EXPECT_TRUE(linhaVermelha(t9001)) << log.Lines.Text();
    EXPECT_EQ(Guardados(9001), 0);
    EXPECT_EQ(Guardados(9002), 1);
    EXPECT_EQ(Notificacoes(), 1) << "the refused title's customer gets nothing";
    EXPECT_EQ(Saida(), "lp");
    // the refused title alone: nothing to print, and the run says it failed
    log.Lines.Clear();
    // The log and the program list are emptied so that the checks on the second run see only what
    // that run produced.
    programas.clear();
    Selecao({9001});
    EXPECT_FALSE(Gera("M", "I", false, true));
    EXPECT_TRUE(linhaVermelha(t9001)) << log.Lines.Text();
    EXPECT_EQ(Guardados(9001), 0);
    // This is still the notification from the first run. The table is not emptied in between, so 1
    // means that nothing was added.
    EXPECT_EQ(Notificacoes(), 1);
    EXPECT_TRUE(erp.Ui().Texts().empty()) << "no dialog in a manager's run";
    EXPECT_EQ(Saida(), "");
}

// The bank creates the location but names no URL for it: the title gets
// no QR code, hence no slip and no notification, and the clerk is told.
TEST_F(Run, PixCriadoSemEnderecoDeixaOTituloDeFora) {
    testsupport::BancoPix pix(pasta / "pix");
    // Here the request itself succeeds with 201; what keeps the title out is the missing address
    // alone, unlike the 400 in the refusal test.
    pix.banco->AddSwitch({"POST", "/loc", 201, 1, 0, "sem location"});
    Banco(341, "", "CIDADE = 'CAMPINAS', CEP = '13010000', UF = 'SP'");
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 3410, 1)");
    Exec("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET " + pix.ColunasCobranca());
    Titulo(9001, 341, "SEQUENCIAL_CONTA_CORRENTE = 3410");
    Selecao({9001});
    Gera("M", "I", false, true);
    EXPECT_EQ(Guardados(9001), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE QR_CODE_COPIA_COLA IS NOT NULL"), 0);
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não foi possível gerar o QR Code PIX do título T9001!"});
}

// Each failure shown in an error box and ended silently, or raised in a
// title-screen run; titles done before it keep their slips.
TEST_F(Run, FalhasDaExecucaoNasDuasFormas) {
    struct Caso {
        const char* nome;
        const char* banco;   // extra of bank 341
        const char* titulo;  // extra of title 9001
        const char* segundo; // extra of title 9002
        const char* texto;
        // It is 1 only in the last case: there the fault sits on the second title, so 9001 is
        // finished before the run stops. In the others 9001 itself fails.
        int guardados9001;
    } casos[] = {
        {"sem banco", "", "CODIGO_BANCO = NULL", "", "O título referente a nota  não esta relacionado a nenhum banco!", 0},
        {"sem conta", "SEQUENCIAL_CONTA_CORRENTE = NULL", "", "",
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!", 0},
        {"nota nao autorizada", "", "", "SITUACAO_APROVACAO = 'P'",
         "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomeca();
        programas.clear();
        Banco(341, c.banco);
        Titulo(9001, 341, c.titulo);
        Titulo(9002, 341, c.segundo);
        Selecao({9001, 9002});
        // Cleared after seeding and just before the run, so the exact comparison below sees the
        // run's own dialogs and nothing else.
        erp.Ui().ClearLog();
        bool abortou = false;
        EXPECT_FALSE(Gera("M", "I", false, false, false, &abortou));
        EXPECT_TRUE(abortou);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.texto});
        EXPECT_EQ(Guardados(9001), c.guardados9001);
        EXPECT_EQ(Guardados(9002), 0);
        EXPECT_EQ(Saida(), "");

        // The same data is run again in title-screen mode. The next case expects a dialog once
        // more, so Recomeca has to leave this flag off.
        Form().ImpressaoBoletoPelaTelaTituloReceber = true;
        erp.Ui().ClearLog();
        try {
            Gera("M", "I", false, false);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::EAbort&) {
            ADD_FAILURE() << "silent abort in a title-screen run";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.texto);
        }
        EXPECT_TRUE(erp.Ui().Texts().empty());
        // In the last case the slip stored by the first run is reused, so the count stays at 1
        // after the second run.
        EXPECT_EQ(Guardados(9001), c.guardados9001);
    }
}

// A supplier-financed first title skips the bank and account checks: its
// stored slip is collected as it is.
TEST_F(Run, SupplierSemBancoUsaOBoletoGuardado) {
    Banco(341);
    // Without the supplier code, a title with no bank would stop the run with the "sem banco"
    // message tested above.
    Titulo(9001, 341, "CODIGO_BANCO = NULL, SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-77'");
    Guardado(9001, "Supplier9001.pdf");
    Selecao({9001});
    // Regeneration is asked for, but the supplier title keeps its stored slip, which is why the
    // count below stays at 1.
    EXPECT_TRUE(Gera("M", "I", true, false));
    EXPECT_TRUE(erp.Ui().Texts().empty());
    EXPECT_EQ(Guardados(9001), 1);
    EXPECT_EQ(Saida(), "lp");
}

// A slip that cannot be stored ends the run with the error: nothing stored,
// notified or printed for it.
TEST_F(Run, GravacaoQueFalhaTerminaAExecucao) {
    Banco(341);
    Titulo(9001, 341);
    Selecao({9001});
    try {
        // Called directly because Gera fixes the justification and would swallow an EAbort. The
        // text has 4001 characters, one more than the usual 4000 limit of an Oracle VARCHAR2
        // column, so the insert of the slip fails.
        Form().GerarBoleto("M", "I", 0, testsupport::FixedNow(), std::string(4001, 'j'), false, true, false, false);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << "silent abort";
    } catch (const rtl::Exception& e) {
        // The message must name the column; this proves that storing failed and not some earlier
        // step.
        EXPECT_NE(std::string(e.what()).find("JUSTIFICATIVA"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Guardados(9001), 0);
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(Saida(), "");
}

// An automatic sending run attaches each title's stored slip; resent from the
// billing workspace with no address, the result is the last notification's
// and nothing is printed.
TEST_F(Run, AutomaticoEnviaOBoletoGuardadoEFaturamentoDevolveANotificacao) {
    Banco(341);
    Titulo(9001, 341);
    Titulo(9002, 341);
    Nota(9101, 4512, 9001);
    Nota(9102, 4513, 9002);
    // These are the invoices, not the titles: 9101 leads to title 9001 and 9102 to 9002.
    Selecao({9101, 9102}, 9);
    Form().SetEnviaBoletoApenasSeNaoExistir(0);
    EXPECT_TRUE(Gera("A", "N", false, true));
    auto n = Rows("SELECT N.CHAVE, N.ASSUNTO, A.ANEXO, B.BOLETO_IMPRESSO, A.NOME_ARQUIVO, B.NOME_ARQUIVO "
                  "FROM KORVA.NOTIFICACAO N JOIN KORVA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                  "JOIN KORVA_FIN.TITULO_RECEBER_BOLETO B ON B.SEQUENCIAL_TITULO_RECEBER = N.CHAVE ORDER BY N.CHAVE");
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0][0].AsString(), "9001");
    EXPECT_EQ(n[0][1].AsString(), "Boleto NF 4512");
    EXPECT_EQ(n[1][1].AsString(), "Boleto NF 4513");
    for (const auto& r : n) {
        // The customer must receive the same bytes, under the same file name, as the slip kept in
        // the database.
        EXPECT_EQ(r[2].AsBytes(), r[3].AsBytes());
        EXPECT_EQ(r[4].AsString(), r[5].AsString());
    }
    EXPECT_EQ(Saida(), "lp");

    programas.clear();
    // With the address gone the notification cannot be stored, so its failure becomes the result
    // of the second run.
    Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL");
    Selecao({9101}, 9);
    auto* gerenciador = new TF_eDoc(nullptr);
    F_eDoc = gerenciador;
    Form().Faturamento = 1;
    // Starts as true so that the false expected below can only come from the call.
    bool resultado = true;
    try {
        // An exception must not leave F_eDoc pointing at this form, so the handler clears it,
        // frees the form and throws the exception on.
        resultado = Form().GerenciarGeracaoBoleto(opEnviar, true, false, false);
    } catch (...) {
        F_eDoc = nullptr;
        gerenciador->Free();
        throw;
    }
    // The text is copied out because the control disappears with the form two lines further down.
    const std::string log = gerenciador->RichProgresso->Lines.Text();
    F_eDoc = nullptr;
    gerenciador->Free();
    EXPECT_FALSE(resultado);
    EXPECT_NE(log.find("para a NFe  série "), std::string::npos) << log;
    EXPECT_EQ(Guardados(9001), 1);
    // Both come from the first run; the resend without an address adds none.
    EXPECT_EQ(Notificacoes(), 2);
    EXPECT_EQ(Saida(), "");
}

TEST(LinhasObservacao, FrasesOuInstrucoes) {
    // The array is reused by each call without being cleared here, so the function itself has to
    // empty the lines it does not fill.
    std::string l[8];
    rtl::TStringList instrucoes;
    // The pieces are trimmed and keep their point: " Um. " gives "Um.", and the line break before
    // "Dois." is dropped. "Tres" has no point after it and is left out.
    U_EdocImpressaoBoleto::LinhasObservacao(" Um. \r\nDois.Tres", instrucoes, l);
    EXPECT_EQ(l[0], "Um.");
    EXPECT_EQ(l[1], "Dois.");
    for (int i = 2; i < 8; ++i) EXPECT_EQ(l[i], "") << i;
    // A sentence left with only its point (its tags came out empty) is no line.
    U_EdocImpressaoBoleto::LinhasObservacao("Um. . Dois.", instrucoes, l);
    EXPECT_EQ(l[0], "Um.");
    EXPECT_EQ(l[1], "Dois.");
    EXPECT_EQ(l[2], "");
    // 80 letters and a point are cut to 70 characters, so the closing point is lost as well.
    U_EdocImpressaoBoleto::LinhasObservacao(std::string(80, 'a') + ".", instrucoes, l);
    EXPECT_EQ(l[0], std::string(70, 'a'));
    // Ten instructions, each longer than 70 characters, against eight lines: both limits are
    // exceeded at once.
    for (int i = 0; i < 10; ++i) instrucoes.Add("instrucao " + std::to_string(i) + std::string(70, '-'));
    // A blank observation makes the function use the instructions instead. Each is cut to 70
    // characters, and number 7 fills the last line, so 8 and 9 are dropped.
    U_EdocImpressaoBoleto::LinhasObservacao("  ", instrucoes, l);
    EXPECT_EQ(l[0], ("instrucao 0" + std::string(70, '-')).substr(0, 70));
    EXPECT_EQ(l[7].substr(0, 11), "instrucao 7");
}

// ---- the e-mail notification -------------------------------------------------------

using Notificacao = Run;

TEST_F(Notificacao, CasosDeEnvio) {
    Banco(341);
    Titulo(9001, 341);
    const std::string pdf = Pdf("Boleto9001.pdf", "boleto");
    TF_eDocImpressaoBoleto& f = Form();
    // not sending, or the company does not e-mail: nothing, True
    EXPECT_TRUE(f.GerarNotificacaoEnvioBoleto(9001, pdf, false));
    Exec("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    EXPECT_TRUE(f.GerarNotificacaoEnvioBoleto(9001, pdf, true));
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_TRUE(erp.Ui().Texts().empty());
    Exec("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1");

    // two financial addresses joined; the attachment's name in the text
    Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 101, 'fin@boacarne.com.br', 'FI')");
    // A 'CO' address must stay out of the recipients; only the customer's two 'FI' addresses are
    // joined, with a semicolon between them.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (3, 101, 'vendas@boacarne.com.br', 'CO')");
    EXPECT_TRUE(f.GerarNotificacaoEnvioBoleto(9001, pdf, true));
    auto n = Rows("SELECT DESTINATARIO, MENSAGEM, CODIGO_EMPRESA, ID_PROCESSO_NOTIFICACAO, USUARIO_CRIACAO FROM KORVA.NOTIFICACAO");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0][0].AsString(), "compras@boacarne.com.br;fin@boacarne.com.br");
    EXPECT_EQ(n[0][1].AsString(), "Prezado ACOUGUE BOA CARNE LTDA, vence em 10/03/2026. Anexo: Boleto9001.pdf");
    EXPECT_EQ(n[0][2].AsInteger(), 1);
    EXPECT_EQ(n[0][3].AsInteger(), 1);
    EXPECT_EQ(n[0][4].AsString(), "KORVA");
    auto a = Rows("SELECT NOME_ARQUIVO, ANEXO FROM KORVA.NOTIFICACAO_ANEXO");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0][0].AsString(), "Boleto9001.pdf");
    // The stored blob must have as many bytes as the file on disk.
    EXPECT_EQ(a[0][1].AsBytes().size(), fs::file_size(pdf));

    // no stored slip and no path: stored without attachment, the tag as written
    Exec("DELETE FROM KORVA.NOTIFICACAO");
    Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    // This overload takes no path and would attach the title's stored slip. No run has taken place
    // in this test, so there is none.
    EXPECT_TRUE(f.GerarNotificacaoEnvioBoleto(9001, true));
    EXPECT_EQ(Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").AsString(),
              "Prezado ACOUGUE BOA CARNE LTDA, vence em 10/03/2026. Anexo: <LISTA_ANEXO>");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO"), 0);

    // a company without notification data: the warning, or the raise
    Exec("UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = NULL");
    Exec("DELETE FROM KORVA_FIN.CLIENTE");
    // The result is true although nothing was sent: missing notification data only warns, whereas
    // a missing sender or recipient gives false.
    EXPECT_TRUE(f.GerarNotificacaoEnvioBoleto(9001, pdf, true));
    EXPECT_EQ(erp.Ui().Texts(),
              std::vector<std::string>{"ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."});
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_THROW(f.GerarNotificacaoEnvioBoleto(9001, pdf, true), rtl::Exception);
    // with a manager open the text goes to its log, neither shown nor raised
    erp.Ui().ClearLog();
    auto* gerenciador = new TF_eDoc(nullptr);
    // The title-screen flag is still on from the check above, so this also shows that an open
    // manager takes precedence over raising.
    F_eDoc = gerenciador;
    const bool r = f.GerarNotificacaoEnvioBoleto(9001, pdf, true);
    const std::string log = gerenciador->RichProgresso->Lines.Text();
    F_eDoc = nullptr;
    gerenciador->Free();
    EXPECT_TRUE(r);
    EXPECT_NE(log.find("Esta empresa não está com parâmetros de Notificação configurados."), std::string::npos) << log;
    // The log gets the sentence without the "ATENÇÃO!" that opens the dialog text.
    EXPECT_EQ(log.find("ATENÇÃO!"), std::string::npos);
    EXPECT_TRUE(erp.Ui().Texts().empty());
}

TEST_F(Notificacao, SemDestinatarioNaoGuardaEAvisaUmaVezNoGerenciador) {
    Banco(341);
    Titulo(9001, 341);
    Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL");
    const std::string pdf = Pdf("Boleto9001.pdf", "boleto");
    TF_eDocImpressaoBoleto& f = Form();
    // without a manager form nothing is written, nor stored: the result says so
    EXPECT_FALSE(f.GerarNotificacaoEnvioBoleto(9001, pdf, true));
    // The flag records that a manager's log has had the warning, so it stays off when there is no
    // manager.
    EXPECT_FALSE(U_EdocImpressaoBoleto::AvisoNotificacao);
    EXPECT_EQ(Notificacoes(), 0);

    // a run of three titles from the manager: the warning once, in its log
    auto* gerenciador = new TF_eDoc(nullptr);
    F_eDoc = gerenciador;
    Titulo(9002, 341);
    Titulo(9003, 341);
    Selecao({9001, 9002, 9003});
    // Title 9001 writes the warning and sets the flag; after that 9002 and 9003 count as done, and
    // the last title decides the result, hence true.
    EXPECT_TRUE(Gera("M", "I", false, true));
    const std::string log = gerenciador->RichProgresso->Lines.Text();
    F_eDoc = nullptr;
    gerenciador->Free();
    const std::string aviso = "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe  série ";
    ASSERT_NE(log.find(aviso), std::string::npos) << log;
    // The search restarts one character after the first hit, so finding nothing means that the
    // warning occurs once for the three titles.
    EXPECT_EQ(log.find(aviso, log.find(aviso) + 1), std::string::npos);
    EXPECT_EQ(log.find("remetente"), std::string::npos);
    EXPECT_TRUE(U_EdocImpressaoBoleto::AvisoNotificacao);
    EXPECT_EQ(Notificacoes(), 0);
    // The missing address stops only the e-mail; all three titles still have their slips.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 3);
}

// A sender or recipient missing stores nothing: without a manager the result
// says so every time; a manager's log gets the warning once, and its later
// titles go on as done.
TEST_F(Notificacao, SemEnderecoResultadoComESemGerenciador) {
    Banco(341);
    Titulo(9001, 341);
    const std::string pdf = Pdf("Boleto9001.pdf", "boleto");
    struct Caso {
        const char* nome;
        // The statement that takes away one of the two addresses while the other stays in place.
        const char* falta;
    };
    // The sender is set to a single blank instead of being removed, so a blank address has to
    // count as missing too.
    for (const Caso& c : {Caso{"sem destinatario", "DELETE FROM KORVA_VEN.ENTIDADE_EMAIL"},
                          Caso{"sem remetente", "UPDATE KORVA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = ' '"}}) {
        SCOPED_TRACE(c.nome);
        Exec(c.falta);
        // The previous round leaves the flag set. Without this reset the first call with a manager
        // would return true and write no warning.
        U_EdocImpressaoBoleto::AvisoNotificacao = false;
        TF_eDocImpressaoBoleto& f = Form();
        EXPECT_FALSE(f.GerarNotificacaoEnvioBoleto(9001, pdf, true));
        EXPECT_FALSE(U_EdocImpressaoBoleto::AvisoNotificacao);
        auto* gerenciador = new TF_eDoc(nullptr);
        F_eDoc = gerenciador;
        const bool primeiro = f.GerarNotificacaoEnvioBoleto(9001, pdf, true);
        // Same title and same missing address, but the log has been warned by now, so this call
        // returns true although it stores nothing either.
        const bool segundo = f.GerarNotificacaoEnvioBoleto(9001, pdf, true);
        const std::string log = gerenciador->RichProgresso->Lines.Text();
        F_eDoc = nullptr;
        gerenciador->Free();
        EXPECT_FALSE(primeiro);
        EXPECT_TRUE(segundo);
        EXPECT_NE(log.find("É necessário informar o email do"), std::string::npos) << log;
        EXPECT_EQ(log.find("É necessário informar o email do", log.find("É necessário informar o email do") + 1),
                  std::string::npos)
            << log;
        // the flag stays set, but no manager is there to have been warned
        EXPECT_FALSE(f.GerarNotificacaoEnvioBoleto(9001, pdf, true));
        EXPECT_EQ(Notificacoes(), 0);
        // Puts both addresses back so that the next case lacks only its own. In the sender case
        // the recipient row is still there, and NOT EXISTS keeps id 1 from being inserted twice.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
             "SELECT 1, 101, 'compras@boacarne.com.br', 'FI' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.ENTIDADE_EMAIL)");
        Exec("UPDATE KORVA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = 'cobranca@boigordo.com.br'");
    }
}

TEST(Notify, TamanhoFormatadoEErrosDeGravacao) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time from sharing the
    // file.
    const fs::path p = fs::temp_directory_path() / ("fat-notify-" + std::to_string(::getpid()));
    auto tamanho = [&](size_t n) {
        {
            // The inner block closes the stream, so all bytes are on disk before the size is read.
            std::ofstream o(p, std::ios::binary);
            o << std::string(n, 'x');
        }
        return TF_Notify(nullptr).getTamanhoArquivoFormatado(p.string());
    };
    EXPECT_EQ(tamanho(100), "100 bytes");
    // Exactly 1024 is still shown in bytes; the next unit starts above it. 1536 / 1024 gives 1,5
    // Kb and three and a quarter times 1048576 gives 3,25 Mb, with a decimal comma.
    EXPECT_EQ(tamanho(1024), "1024 bytes");
    EXPECT_EQ(tamanho(1536), "1,5 Kb");
    EXPECT_EQ(tamanho(3 * 1048576 + 1048576 / 4), "3,25 Mb");
    fs::remove(p);
}

// Stands directly on ErpTest because its test builds the notification by hand and needs none of
// the rows that Run seeds.
class NotifyBase : public testsupport::ErpTest {};

TEST_F(NotifyBase, NotificarGuardaEmBlocoEReportaOsErros) {
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    const fs::path p = fs::temp_directory_path() / ("fat-notify-anexo-" + std::to_string(::getpid()) + ".pdf");
    {
        std::ofstream o(p, std::ios::binary);
        o << "%PDF-1.4 anexo";
    }
    TF_Notify notify(nullptr);
    TNotificacoes n;
    n.chave = 9001.0;
    n.tabela = std::string("KORVA_FIN.TITULO_RECEBER");
    n.remetente = std::string("a@b.com");
    n.destinatario = std::string("c@d.com");
    n.assunto = std::string("Aviso <x>");
    n.mensagem = std::string("<X> e <x> e <y>: <LISTA_ANEXO>");
    n.idProcesso = 1.0;
    n.codigoEmpresa = 1.0;
    n.Entidade->idEntidade = 5.0;
    // Matching ignores case: <X> and <x> in the message both become "um".
    n.Entidade->adicionarTag(std::string("<x>"), std::string("um"));
    n.Entidade->adicionarTag(std::string("<y>"), std::string("<x>"));  // later tags see earlier results only
    // Registered without a value; notificar replaces it with the names of the attachments it
    // takes.
    n.Entidade->adicionarTag(std::string("<LISTA_ANEXO>"), std::string());
    // One attachment without an owner, one for entity 5 and one for entity 6. The notification
    // belongs to entity 5, so it takes the first two and leaves the third.
    for (const char* dono : {"", "5", "6"}) {
        auto* a = new TAnexo;
        a->nomeArquivo = std::string("anexo") + dono + ".pdf";
        a->caminhoArquivo = p.string();
        if (*dono) a->idEntidade = std::string(dono);
        n.ListaAnexos.AddObject(rtl::VarToStr(a->nomeArquivo), a);
    }
    rtl::TStringList lista;
    // The list receives the address of a local object, so it must not own what it holds, and n has
    // to outlive the calls to notificar.
    lista.AddObject("9001", &n);
    EXPECT_TRUE(notify.notificar(lista));
    EXPECT_EQ(Scalar("SELECT ASSUNTO FROM KORVA.NOTIFICACAO").AsString(), "Aviso um");
    // Tags are applied in the order they were added: <x> has already been replaced when <y> turns
    // into "<x>", so that last one stays in the text.
    EXPECT_EQ(Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").AsString(), "um e um e <x>: anexo.pdf; anexo5.pdf");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT ANEXO FROM KORVA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'anexo5.pdf'").AsBytes().size(),
              fs::file_size(p));

    // a sender too long for its column fails the notification, and its
    // attachments are not stored without it
    n.remetente = std::string(300, 'r');
    EXPECT_FALSE(notify.notificar(lista));
    auto textos = erp.Ui().Texts();
    ASSERT_EQ(textos.size(), 1u);
    // rfind with position 0 is a starts-with test; the remainder is the database's own message and
    // is not fixed here.
    EXPECT_EQ(textos[0].rfind("Erro ao gerar Notificação. Erro: ", 0), 0u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO").AsInteger(), 2);

    // a missing file fails its attachment; the notification is stored
    erp.Ui().ClearLog();
    // A valid sender again, so that the missing files are the only thing wrong this time.
    n.remetente = std::string("a@b.com");
    for (int i = 0; i < n.ListaAnexos.Count(); ++i) n.Anexo(i)->caminhoArquivo = std::string("/nao/existe.pdf");
    EXPECT_FALSE(notify.notificar(lista));
    textos = erp.Ui().Texts();
    // Two messages for three attachments: the one for entity 6 is not tried at all.
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0].rfind("Erro ao gerar Anexo Notificação. Erro: ", 0), 0u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO").AsInteger(), 2);
    fs::remove(p);
}

// ---- the homologation check of a title-screen run ---------------------------------------

class Homologacao : public Run {
protected:
    // Leaves a single homologation row, the one for account 3410, whatever was there before. Both
    // arguments are pasted into the SQL as they stand, so text needs its own quotes, as in
    // "'SIM'".
    void Conta341(const std::string& homologado, const std::string& chave = "NULL") {
        Exec("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
        Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA, HOMOLOGADO, CHAVE_BOLETO) VALUES (1, 3410, 1, " + homologado + ", " + chave + ")");
    }
    // Slips are deleted first and regeneration is on, so each call really generates one. The
    // dialog log is cleared before the run; history and divergence rows are left alone, so their
    // counts carry over between calls within a test.
    void GeraNaTela() {
        Form().ImpressaoBoletoPelaTelaTituloReceber = true;
        Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
        Selecao({9001});
        erp.Ui().ClearLog();
        EXPECT_TRUE(Gera("M", "I", true, false));
    }
    // The columns come back as field caption, old value, new value and title, which is the order
    // the tests index.
    std::vector<std::vector<rtl::Variant>> Divergencias() {
        return Rows("SELECT CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, SEQUENCIAL_TITULO_RECEBER "
                    "FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    }
};

TEST_F(Homologacao, GuardaEmHomologacaoEComparaDepois) {
    Banco(341);
    Titulo(9001, 341);
    // no homologation row: nothing recorded, nothing shown
    GeraNaTela();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_HOMOLOGACAO"), 0);
    EXPECT_TRUE(Divergencias().empty());

    // under homologation: the key is stored, HOMOLOGADO 0, a history row, the warning
    Conta341("NULL");
    GeraNaTela();
    auto h = Rows("SELECT HOMOLOGADO, CHAVE_BOLETO, VERSAO_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
    EXPECT_EQ(h[0][0].AsInteger(), 0);
    EXPECT_EQ(h[0][2].AsInteger(), 1);
    EXPECT_EQ(h[0][3].AsString(), "KORVA");
    // "D" turns the stored key back into readable text, and "E" makes the stored form from it.
    const std::string chave = U_KORVA::CriptografaTexto("D", h[0][1].AsString(), "");
    EXPECT_EQ(U_KORVA::SeparaTexto(chave, "|").size(), 58u);
    // The bars on both sides show that the account's name is a value of its own within the key.
    EXPECT_NE(chave.find("|CONTA 341|"), std::string::npos);
    EXPECT_EQ(h[0][1].AsString().find("CONTA 341"), std::string::npos);  // stored scrambled only
    auto hist = Rows("SELECT TIPO, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.HISTORICO_HOMOLOGACAO");
    ASSERT_EQ(hist.size(), 1u);
    EXPECT_EQ(hist[0][0].AsString(), "B");
    EXPECT_EQ(hist[0][1].AsInteger(), 9001);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"ATENÇÃO! Conta Corrente em Homologação!"});
    EXPECT_EQ(erp.Ui().Last()->caption, ".:: Advertência ::.");
    EXPECT_EQ(erp.Ui().Last()->type, vcl::mtWarning);
    // The record shared by the homologation functions must be empty again after the run, or the
    // next title would start with this one's data.
    EXPECT_EQ(U_HomologacaoBoleto::HomologacaoAtual.Id_homologacao_boleto, 0);
    // still "0": the next slip stores the key again, one more history row
    GeraNaTela();
    EXPECT_EQ(Scalar("SELECT HOMOLOGADO FROM KORVA_FIN.HOMOLOGACAO_BOLETO").AsString(), "0");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_HOMOLOGACAO"), 2);

    // homologated, unchanged: nothing; the portfolio changed: one "Carteira"
    Exec("UPDATE KORVA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1");
    GeraNaTela();
    EXPECT_TRUE(Divergencias().empty());
    EXPECT_TRUE(erp.Ui().Texts().empty());
    EXPECT_FALSE(Form().VDivergenciaHomologacao);
    Exec("INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, DIAS_PROTESTO, TIPO_COBRANCA) "
         "VALUES ('112', '109', 'DM', 5, 0)");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '112' WHERE ID_ESPECIE_COBRANCA = 1");
    // The new portfolio has 109 as its printed code, the same as the old value, and still shows up
    // as 109 against 112. The key therefore holds CODIGO_CARTEIRA and not CARTEIRA_IMPRESSAO.
    GeraNaTela();
    auto d = Divergencias();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0][0].AsString(), "Carteira");
    EXPECT_EQ(d[0][1].AsString(), "109");
    EXPECT_EQ(d[0][2].AsString(), "112");
    EXPECT_EQ(d[0][3].AsInteger(), 9001);
    EXPECT_TRUE(U_HomologacaoBoleto::ExisteDivergenciaHomologacao());
    EXPECT_TRUE(Form().VDivergenciaHomologacao);

    // the report previews the divergence with its account and kind
    std::string textos;
    auto* rel = new TF_Rel_DivergenciaHomologacao(nullptr);
    // The preview is modal, so the handler has to close it or the test would wait forever. It
    // collects the items of the first page with a bar after each, which lets "|Carteira|" match a
    // complete item.
    erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        for (const auto& item : rel->ppR_DivergenciaHomologacao->Pages().at(0).Items) textos += item.Text + "|";
        p.Close();
    });
    rel->Pr_ImprimeDivergenciaHomologacao();
    rel->Free();
    for (const char* t : {"Divergências Homologação Boleto", "(01)FRIGORIFICO BOI GORDO LTDA", "341 - BANCO 341",
                          "67890-1 - CONTA 341", "1 - BOLETO", "|Carteira|", "|109|", "|112|", "Usuário:", "|KORVA|"})
        EXPECT_NE(textos.find(t), std::string::npos) << t << " in " << textos;

    // homologated with an empty stored key: the count changed, -1 to 57
    Conta341("1");
    GeraNaTela();
    d = Divergencias();
    // One row, not two: the "Carteira" divergence from the earlier comparison is gone.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0][0].AsString(), "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE");
    // The counts shown are one less than the number of values: the 58 values of a key appear as
    // 57, and an empty key as -1.
    EXPECT_EQ(d[0][1].AsString(), "-1");
    EXPECT_EQ(d[0][2].AsString(), "57");
    EXPECT_EQ(erp.Ui().Texts(),
              std::vector<std::string>{"Houve Alteração na quantidade de registro que compõem a chave de homologação!"});
    EXPECT_EQ(erp.Ui().Last()->caption, ".:: Erro ::.");
    EXPECT_EQ(erp.Ui().Last()->type, vcl::mtWarning);
}

// A "|" inside a value changes the number of values; a line break inside a
// value is dropped before the split and changes nothing.
TEST_F(Homologacao, BarraMudaAQuantidadeQuebraDeLinhaNao) {
    namespace H = U_HomologacaoBoleto;
    auto chave = [](const std::string& observacao) {
        // Builds a readable key of 58 values joined by bars, all "x" except the observation at
        // index 42, so that two keys can differ there alone.
        std::vector<std::string> v(58, "x");
        v[42] = observacao;  // the observation's position
        std::string k;
        for (size_t i = 0; i < v.size(); ++i) k += (i ? "|" : "") + v[i];
        return k;
    };
    struct Caso {
        const char* nova;
        std::vector<std::vector<std::string>> divergencias;  // caption, old, new
    } casos[] = {
        {"Um.Dois.", {}},
        {"Um.\r\nDois.", {}},
        {"Um.Tres.", {{"Observação", "Um.Dois.", "Um.Tres."}}},
        {"Um.|Dois.", {{"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE", "57", "58"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nova);
        H::LimpaDivergenciasHomologacao();
        H::HomologacaoAtual.Versao_chave_boleto = "1";
        H::HomologacaoAtual.Sequencial_titulo_receber = 9001;
        // The stored key has to be in its scrambled form while the new one is passed readable,
        // because the comparison decodes only the stored side.
        H::HomologacaoAtual.Chave_boleto = U_KORVA::CriptografaTexto("E", chave("Um.\r\nDois."), "");
        // With "Um.|Dois." the new key splits into 59 values against 58, reported as 58 and 57.
        // That count is the only divergence written; the shifted values behind the extra bar are
        // not compared one by one.
        H::ComparaChaveHomologacao(chave(c.nova));
        // The record is global, so it is emptied before the result is read and cannot reach the
        // next case.
        H::LimpaHomologacaoAtual();
        std::vector<std::vector<std::string>> d;
        for (const auto& r : Divergencias()) d.push_back({r[0].AsString(), r[1].AsString(), r[2].AsString()});
        EXPECT_EQ(d, c.divergencias);
    }
}

TEST_F(Homologacao, ContaCorrespondenteUsaALinhaDela) {
    Banco(341);
    Banco(237);
    // The title belongs to bank 341 but is issued through account 2370 of bank 237. Only 2370 gets
    // a homologation row, so a history row shows which account was looked up.
    Titulo(9001, 341, "BANCO_CORRESPONDENTE = 237, SEQ_CONTA_CORRESPONDENTE = 2370");
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA) VALUES (2, 2370, 1)");
    GeraNaTela();
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.HISTORICO_HOMOLOGACAO").AsInteger(), 2370);
    EXPECT_FALSE(Scalar("SELECT CHAVE_BOLETO FROM KORVA_FIN.HOMOLOGACAO_BOLETO").IsNull());
}

// The flag is text: any value but empty or "0" marks the account homologated,
// whose key is then compared (here against none stored) instead of stored.
TEST_F(Homologacao, QualquerTextoAlemDeZeroEHomologado) {
    Banco(341);
    Titulo(9001, 341);
    const std::pair<const char*, const char*> casos[] = {
        {"'0'", "ATENÇÃO! Conta Corrente em Homologação!"},
        {"'S'", "Houve Alteração na quantidade de registro que compõem a chave de homologação!"},
        {"'SIM'", "Houve Alteração na quantidade de registro que compõem a chave de homologação!"},
    };
    for (const auto& [homologado, aviso] : casos) {
        SCOPED_TRACE(homologado);
        // No key is stored in any of the cases, so a homologated account must report the changed
        // count, while "0" stores a key and shows the homologation warning.
        Conta341(homologado);
        GeraNaTela();
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{aviso});
    }
}

// A long observation makes a key of more than 4000 digits, stored whole.
TEST_F(Homologacao, ChaveLongaGuardadaInteira) {
    // 2100 characters fit easily into 4000, but the scrambled key made from them does not, which
    // is what the size check below relies on.
    const std::string observacao(2100, 'A');
    Banco(341, "", "UTILIZA_OBSERVACAO_BOLETO = 1, OBSERVACAO_BOLETO = '" + observacao + "'");
    Titulo(9001, 341);
    Conta341("NULL");
    GeraNaTela();
    const std::string chave = Scalar("SELECT CHAVE_BOLETO FROM KORVA_FIN.HOMOLOGACAO_BOLETO").AsString();
    EXPECT_GT(chave.size(), 4000u);
    // The complete observation must come back between two bars: nothing was cut off, and the key
    // goes on after it.
    EXPECT_NE(U_KORVA::CriptografaTexto("D", chave, "").find("|" + observacao + "|"), std::string::npos);
}

}  // namespace
}  // namespace slipgen_test
