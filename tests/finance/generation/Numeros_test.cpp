// Slip numbers from the database, stored slips read back and written.
#include <fstream>

#include "Apoio.h"
#include "db/Database.h"
#include "rtl/StringList.h"

namespace slipgen_test {
namespace {

// Runs the slip form against the test database to check three things: drawing a bank number for a
// title, loading a stored slip into a temporary file, and storing a new slip. Tests seed banks and
// titles first and then open the query with Abre, since GeraNossoNumero works on the current row
// and q.Next() picks the next title. The loading and storing calls take the title's key instead.
// Results are mostly read back by SQL or from disk, so they show what was really stored.
class Numeros : public Geracao {
protected:
    // Inserts the slip row by SQL, so the loading tests do not depend on GravaBoletoGerado. An
    // empty name is stored as NULL, and the date text must fit the DD/MM/YYYY HH24:MI mask.
    void Guarda(int titulo, const std::string& nome, const std::string& conteudo, const char* data) {
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
             "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :T, :N, "
             ":B, TO_DATE(:D, 'DD/MM/YYYY HH24:MI'))",
             {{"T", rtl::Variant(titulo), false},
              {"N", nome.empty() ? rtl::Variant::Null() : rtl::Variant(nome), false},
              {"B", rtl::Variant(rtl::Bytes(conteudo.begin(), conteudo.end())), false},
              {"D", rtl::Variant(std::string(data)), false}});
    }
    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string, so a comparison with real content fails instead of throwing.
    static std::string Le(const std::string& caminho) {
        std::ifstream in(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The counter sits on the bank's row for 341 and, with TIPO_NUMERACAO_BOLETO = 'C', on the
// account's row for 104. The number returned is the counter after its increment: 5000 gives 5001,
// and 5001 stays in the column.
TEST_F(Numeros, NossoNumeroDoBancoOuDaContaComitaOQueEstiverPendente) {
    Banco(341);
    Banco(104, "TIPO_NUMERACAO_BOLETO = 'C'", "NUMERO_BOLETO = 5000");
    Titulo(9001, 341);
    Titulo(9002, 104);
    db::TQuery& q = Abre({9001, 9002});
    erp.Database().StartTransaction();
    // A change unrelated to numbering. The closed transaction alone could also mean a rollback;
    // finding PENDENTE at the end proves the commit.
    Exec("UPDATE KORVA_FIN.CLIENTE SET BAIRRO = 'PENDENTE'");
    EXPECT_EQ(Form().GeraNossoNumero(), "101");
    EXPECT_FALSE(erp.Database().InTransaction());
    q.Next();
    EXPECT_EQ(Form().GeraNossoNumero(), "5001");
    EXPECT_EQ(Scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341").AsInteger(), 101);
    EXPECT_EQ(Scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1040")
                  .AsInteger(),
              5001);
    EXPECT_EQ(Scalar("SELECT BAIRRO FROM KORVA_FIN.CLIENTE").AsString(), "PENDENTE");
}

// A reprint or a retried run asks again: a numbered title keeps the number
// the bank holds and the counter stays; "." still draws one.
TEST_F(Numeros, TituloJaNumeradoGuardaSeuNossoNumero) {
    Banco(341);
    Titulo(9001, 341);
    Titulo(9002, 341, "NUMERO_TITULO_BANCO = '.'");
    db::TQuery& q = Abre({9001, 9002});
    EXPECT_EQ(Form().GeraNossoNumero(), "101");
    // Still on the same row: the second call must return the 101 already given to the title. A
    // fresh draw would leave the counter at 102 and give the next title 103.
    EXPECT_EQ(Form().GeraNossoNumero(), "101");
    EXPECT_EQ(Scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341").AsInteger(), 101);
    q.Next();
    EXPECT_EQ(Form().GeraNossoNumero(), "102");
}

TEST_F(Numeros, NossoNumeroQueFalhaDesfazOPendente) {
    Banco(341);
    Titulo(9001, 341);
    Abre({9001});
    // Numbering is switched to the account and the account is then removed, so no counter can be
    // found. Both updates run before StartTransaction, so the rollback undoes only the BAIRRO
    // change.
    Exec("UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C'");
    Exec("UPDATE KORVA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL");
    erp.Database().StartTransaction();
    Exec("UPDATE KORVA_FIN.CLIENTE SET BAIRRO = 'PENDENTE'");
    EXPECT_THROW(Form().GeraNossoNumero(), std::exception);
    EXPECT_FALSE(erp.Database().InTransaction());
    EXPECT_EQ(Scalar("SELECT BAIRRO FROM KORVA_FIN.CLIENTE").AsString(), "CENTRO");
}

// The slip dated last is inserted second. Taking the last inserted row would return "segundo"
// instead of "terceiro".
TEST_F(Numeros, BoletoGuardadoMaisNovoEmArquivoTemporario) {
    Banco(341);
    Titulo(9001, 341);
    Guarda(9001, "Tit9001-a.pdf", "primeiro", "01/03/2026 08:00");
    Guarda(9001, "Tit9001-c.pdf", "terceiro", "02/03/2026 09:30");
    Guarda(9001, "Tit9001-b.pdf", "segundo", "01/03/2026 18:00");
    TF_eDocImpressaoBoleto& f = Form();
    EXPECT_TRUE(f.ExisteBoletoGerado(9001));
    EXPECT_FALSE(f.ExisteBoletoGerado(9002));
    const std::string caminho = f.carregarBoleto(9001);
    EXPECT_EQ(caminho, (Propria() / "Tit9001-c.pdf").string());
    EXPECT_FALSE(std::filesystem::exists(pasta / "Tit9001-c.pdf"));
    EXPECT_EQ(Le(caminho), "terceiro");
    EXPECT_EQ(f.carregarBoleto(9001), caminho);  // the same file, written again
    // A title without a stored slip gives an empty path, not an exception.
    EXPECT_EQ(f.carregarBoleto(9002), "");
}

// Stored names may carry relative or absolute folders in either slash style. The file must still
// land directly in Propria(); the test does not fix which file name is left.
TEST_F(Numeros, NomeGuardadoComPastaEscreveSoNaPastaTemporaria) {
    Banco(341);
    const std::pair<double, const char*> casos[] = {
        {9001, "..\\..\\fora.pdf"}, {9002, "/tmp/absoluto.pdf"}, {9003, "../../acima.pdf"}};
    for (const auto& [titulo, nome] : casos) {
        Titulo(titulo, 341);
        Guarda(titulo, nome, "conteudo", "01/03/2026 08:00");
        const std::string caminho = Form().carregarBoleto(titulo);
        SCOPED_TRACE(nome);
        EXPECT_EQ(std::filesystem::path(caminho).parent_path(), Propria());
        EXPECT_EQ(Le(caminho), "conteudo");
    }
    // Joined to pasta, "../../acima.pdf" would end up two folders above it, so nothing may exist
    // there.
    EXPECT_FALSE(std::filesystem::exists(pasta.parent_path().parent_path() / "acima.pdf"));
}

// The default name joins "Tit", the key, the date and the time: 9001 at 02/03/2026 10:00:00 gives
// Tit9001, 02032026 and 100000. It changes with each second, so the comparison needs the fixed
// clock.
TEST_F(Numeros, SemNomeArquivoLevaONomePadraoEConteudoVazioNaoCarrega) {
    Banco(341);
    Titulo(9001, 341);
    Titulo(9002, 341);
    Guarda(9001, "", "conteudo", "01/03/2026 08:00");
    Guarda(9002, "Tit9002.pdf", "", "01/03/2026 08:00");
    TF_eDocImpressaoBoleto& f = Form();
    // the fixed clock: 02/03/2026 10:00:00
    EXPECT_EQ(f.NomeArquivoPadrao(9001), "Tit900102032026100000.pdf");
    EXPECT_EQ(f.carregarBoleto(9001), (Propria() / "Tit900102032026100000.pdf").string());
    // This title has a row, but its content is empty, which counts the same as having no slip.
    EXPECT_EQ(f.carregarBoleto(9002), "");
    // A temporary folder that cannot be made: no slip.
    rtl::WriteFileText((pasta / "arquivo").string(), "");
    // "arquivo" is a regular file, so no folder can be created under it. Title 9001 loaded before,
    // which leaves the folder as the only cause of the empty result.
    tmpdir.Aponta((pasta / "arquivo" / "tmp").string());
    EXPECT_EQ(f.carregarBoleto(9001), "");
}

// ID_SERASA_PEFIN_ITEM picks the destination: a non-zero key writes to that item and leaves the
// title alone, zero adds a slip row and updates the title.
TEST_F(Numeros, GravaNoTituloOuNoItemSerasa) {
    Banco(341);
    // Old values are seeded so that an untouched column can be told from one overwritten or
    // cleared.
    Titulo(9001, 341, "QR_CODE_ID_TX = 'TX-ANTIGO', QR_CODE_COPIA_COLA = 'ANTIGO', LINHA_DIGITAVEL_BOLETO = 'ANTIGA'");
    const std::string pdf = Pdf("Tit9001.pdf", "boleto");
    rtl::TStringList mensagem;
    mensagem.Add("Linha 1");
    mensagem.Add("Linha 2");
    // The second instruction has 80 characters and the payment place passed below has 90. Both
    // columns must come back with 70, cut rather than refused.
    const std::string linhas[8] = {"Primeira.", std::string(80, 'x'), "", "", "", "", "", ""};
    TF_eDocImpressaoBoleto& f = Form();

    Exec("INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM) VALUES (9200)");
    f.ID_SERASA_PEFIN_ITEM = 9200;
    EXPECT_TRUE(f.GravaBoletoGerado(pdf, "M", "", "", "", "", "", mensagem, std::string(90, 'L'), linhas, "34191.09008",
                                    "", 1000, 9001));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER").AsString(), "ANTIGA");
    auto item = Rows("SELECT NOME_ARQUIVO, LINHA_DIGITAVEL, LENGTH(LOCAL_PAGAMENTO), LENGTH(LINHA_INSTRUCAO_2), "
                     "BOLETO_IMPRESSO FROM KORVA_FIN.SERASA_PEFIN_ITEM");
    EXPECT_EQ(item[0][0].AsString(), "Tit9001.pdf");
    EXPECT_EQ(item[0][1].AsString(), "34191.09008");
    EXPECT_EQ(item[0][2].AsInteger(), 70);
    EXPECT_EQ(item[0][3].AsInteger(), 70);
    EXPECT_EQ(item[0][4].AsBytes().size(), fs::file_size(pdf));

    // The field stays on the form between calls, so it must go back to zero before the title
    // itself can be written.
    f.ID_SERASA_PEFIN_ITEM = 0;
    EXPECT_TRUE(f.GravaBoletoGerado(pdf, "A", "", "", "", "", "", mensagem, "PAGÁVEL EM QUALQUER BANCO", linhas,
                                    "34191.09008", "reemissão", 1000, 9001));
    auto boleto = Rows("SELECT NOME_ARQUIVO, ORIGEM, VALOR_BOLETO, USUARIO_CRIACAO, LINHA_INSTRUCAO_1, JUSTIFICATIVA, "
                       "MENSAGEM_COMPLETA FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
    // Exactly one row, as the item call added none. The assert stops the test before boleto[0] is
    // read from an empty result.
    ASSERT_EQ(boleto.size(), 1u);
    EXPECT_EQ(boleto[0][0].AsString(), "Tit9001.pdf");
    EXPECT_EQ(boleto[0][1].AsString(), "A");
    EXPECT_DOUBLE_EQ(boleto[0][2].AsFloat(), 1000);
    EXPECT_EQ(boleto[0][3].AsString(), "KORVA");
    EXPECT_EQ(boleto[0][4].AsString(), "Primeira.");
    EXPECT_EQ(boleto[0][5].AsString(), "reemissão");
    EXPECT_EQ(boleto[0][6].AsString(), mensagem.Text());
    // without PIX the title's charge columns are cleared
    auto titulo = Rows("SELECT LINHA_DIGITAVEL_BOLETO, QR_CODE_ID_TX, QR_CODE_COPIA_COLA FROM KORVA_FIN.TITULO_RECEBER");
    EXPECT_EQ(titulo[0][0].AsString(), "34191.09008");
    EXPECT_TRUE(titulo[0][1].IsNull());
    EXPECT_TRUE(titulo[0][2].IsNull());
    EXPECT_THROW(f.GravaBoletoGerado((pasta / "sumiu.pdf").string(), "A", "", "", "", "", "", mensagem, "", linhas, "",
                                     "", 1000, 9001),
                 std::exception);
}

}  // namespace
}  // namespace slipgen_test
