// Return files of banks 341, 104 (CNAB 400 and 240) and the collection's
// own checks, read from small files laid out field by field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Apoio.h"
#include "Registros.h"
#include "finance/slips/gbCob.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"

namespace {

using rtl::EncodeDate;

// Positions count from 1. The name is written with blanks on both sides, and CaixaCnab400 expects
// it trimmed. The date at 95 is DDMMYY, so 311269 must come back as 31 December 2069, and the
// digits 00027 at 390 as file number 27.
std::string Cabecalho104_400() {
    return Linha(400)
        .Poe(1, "02RETORNO01COBRANCA")
        .Poe(47, "  CAIXA CEDENTE  ")
        .Poe(77, "104")
        .Poe(95, "311269")
        .Poe(390, "00027");
}

// One bank 104 detail in which only the three-digit occurrence at 80 varies. Amounts are 13 digits
// in cents: 0000000123456 at 153 reads as 1234.56, and 0000000000100 at 176 as a charge of 1.00.
// The unused amounts are written as zeros, not left blank.
Linha Detalhe104_400(const char* ocorrencia) {
    Linha l(400);
    l.Poe(1, "1").Poe(2, "01").Poe(4, "00011144477735").Poe(18, "1234").Poe(22, "00012345678").Poe(33, "9");
    l.Poe(38, "SEU 1").Poe(63, "0000000123").Poe(80, ocorrencia).Poe(107, "01");
    l.Poe(153, "0000000123456").Poe(176, "0000000000100").Poe(215, "0000000000000").Poe(228, "0000000000000");
    l.Poe(241, "0000000000000").Poe(267, "0000000000000").Poe(280, "0000000000000").Poe(294, "010170");
    l.Poe(325, "MARIA");
    return l;
}

// The defaults make a file header that bank 104's reader accepts. Each parameter changes one
// checked field for CaixaCnab240Refusals: the return mark at 143, the bank at 1 and the record
// type at 8. The file's number and date are not set here, because the reader takes them from the
// lot header.
std::string CabecalhoArquivo240(const char* retorno = "2", const char* banco = "104", const char* tipo = "0") {
    return Linha(240)
        .Poe(1, banco)
        .Poe(4, "0000")
        .Poe(8, tipo)
        .Poe(18, "2")
        .Poe(19, "12345678000195")
        .Poe(33, "0000000000123456")
        .Poe(53, "01234")
        .Poe(58, "5")
        .Poe(59, "000012345678")
        .Poe(71, "9")
        .Poe(73, "FRIGORIFICO BOI GORDO")
        .Poe(143, retorno);
}

// The operation at 9 decides whether the lot is read: T01 is accepted as a collection return and
// T02 is refused. The number 00000027 at 184 and the DDMMYYYY date at 192 are the ones expected in
// NumeroArquivo and DataArquivo.
std::string CabecalhoLote240(const char* operacao = "T01") {
    return Linha(240).Poe(1, "1040001").Poe(8, "1").Poe(9, operacao).Poe(184, "00000027").Poe(192, "02052024");
}

// First half of a title in the 240 layout. Amounts are 15 digits in cents, so 000000000000250 at
// 199 is a charge of 2.50. The payer's name at 149 is expected trimmed, while the leading zeros of
// the numbers at 47, 59 and 134 must stay.
Linha SegmentoT(const char* ocorrencia, const char* nossoNumero) {
    Linha l(240);
    l.Poe(1, "10400013").Poe(14, "T").Poe(16, ocorrencia).Poe(47, nossoNumero).Poe(59, "00000004567");
    l.Poe(74, "10052024").Poe(82, "000000000123456").Poe(133, "1").Poe(134, "000011144477735");
    l.Poe(149, "  JOSE DA SILVA  ").Poe(199, "000000000000250").Poe(214, "A1B2");
    return l;
}

// Second half of the title begun by the T segment directly before it. The amounts at 108 and 123
// are padded with blanks instead of zeros and must still read as 1.50 and 0.75. The credit date is
// DDMMYYYY, and eight zeros mean that there is none.
Linha SegmentoU(const char* credito = "13052024") {
    Linha l(240);
    l.Poe(1, "10400013").Poe(14, "U").Poe(18, "000000000000100").Poe(33, "000000000000200");
    l.Poe(48, "000000000000300").Poe(63, "000000000000012").Poe(108, "            150");
    l.Poe(123, "            075").Poe(146, credito);
    return l;
}

// Each test gets a new folder and a new collection, but the reads within one test share that
// collection. A later LerRetorno therefore has to replace the titles of the one before, which the
// counts after a second read depend on.
class Retorno : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    TgbCobranca cobranca;
    // The lines in the ANSI code page, CR LF after each.
    void Arquivo(const std::vector<std::string>& linhas, const std::string& nome = "retorno.ret") {
        std::string texto;
        for (const std::string& l : linhas) texto += l + "\r\n";
        // The default name makes each call overwrite the previous file. Setting NomeArquivo here
        // lets the next LerRetorno and the expected messages use the same path.
        cobranca.NomeArquivo = pasta.Arquivo(nome);
        GravaBytes(cobranca.NomeArquivo, rtl::ToAnsi(texto));
    }
    // The reference leads into the collection's list, so take it after the read it belongs to: a
    // further read fills the list anew.
    const TgbTitulo& Titulo(int i) { return *cobranca.Titulos().Items(i); }
};

}  // namespace

TEST_F(Retorno, Itau) {
    // The records of types 2 and 7 between the details yield no title, so these eight lines give
    // four titles. The second argument of Detalhe341 is the credit date as DDMMYY.
    Arquivo({Cabecalho341(), Detalhe341(), Linha(400).Poe(1, "2"), Detalhe341("99", "010170"), Linha(400).Poe(1, "7"),
             Detalhe341("16", "311269"), Detalhe341("02", "000000"), Linha(400).Poe(1, "9")});
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(double(cobranca.DataArquivo), double(EncodeDate(2024, 5, 2)));
    // A wrong count ends the test here, before Titulo(i) asks for an entry that is not there.
    ASSERT_EQ(cobranca.Titulos().Count(), 4);
    const TgbTitulo& t = Titulo(0);
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO BOI GORDO LTDA");
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "12345");
    EXPECT_EQ(t.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "6");
    // This number keeps its padding: 9 characters and 16 blanks make up the 25 of the field.
    EXPECT_EQ(t.SeuNumero, "NF 1234/1" + Brancos(16));
    EXPECT_EQ(t.NossoNumero, "12345678");
    EXPECT_EQ(t.Carteira, "109");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.ValorDocumento, 100);
    EXPECT_EQ(t.ValorDespesaCobranca, 2.5);
    EXPECT_EQ(t.ValorIOF, 0.12);
    EXPECT_EQ(t.ValorAbatimento, 3);
    EXPECT_EQ(t.ValorDesconto, 4);
    EXPECT_EQ(t.ValorMoraJuros, 1);
    EXPECT_EQ(t.ValorOutrosCreditos, 0.05);
    EXPECT_EQ(double(t.DataCredito), double(EncodeDate(2024, 5, 2)));
    EXPECT_EQ(t.Sacado.Nome, "JOSE DA SILVA" + Brancos(17));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(double(t.DataVencimento), 0.0);  // not in the return
    EXPECT_EQ(Titulo(1).TipoOcorrencia, toRetornoOutrasOcorrencias);
    // Two-digit years split between 69 and 70: 010170 is read as 1970, while the 311269 of the
    // next title is read as 2069.
    EXPECT_EQ(double(Titulo(1).DataCredito), double(EncodeDate(1970, 1, 1)));
    EXPECT_EQ(Titulo(2).TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(double(Titulo(2).DataCredito), double(EncodeDate(2069, 12, 31)));
    // an entry confirmation's zeros are no credit date, and the file is read on
    EXPECT_EQ(Titulo(3).TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(double(Titulo(3).DataCredito), 0.0);
}

TEST_F(Retorno, ItauOccurrencesAndKinds) {
    // Pairs of the bank's code and the expected type. Several codes may share a type, as 26, 44
    // and 56 do for tariffs, and 47 and 31 fall into the general type for other occurrences.
    const std::pair<const char*, TTipoOcorrencia> ocorrencias[] = {
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado},
        {"09", toRetornoBaixado},
        {"14", toRetornoVencimentoAlterado},
        {"23", toRetornoEncaminhadoACartorio},
        {"32", toRetornoProtestado},
        {"45", toRetornoDespesasProtesto},
        {"46", toRetornoDespesasSustacaoProtesto},
        {"26", toRetornoDebitoTarifas},
        {"44", toRetornoDebitoTarifas},
        {"56", toRetornoDebitoTarifas},
        {"47", toRetornoOutrasOcorrencias},
        {"31", toRetornoOutrasOcorrencias},
    };
    std::vector<std::string> linhas = {Cabecalho341()};
    // One detail per code, in table order, so that title i answers to pair i. The details for the
    // four document kinds come after them.
    for (const auto& o : ocorrencias) linhas.push_back(Detalhe341(o.first));
    for (const char* especie : {"  ", "13", "99", "08"}) linhas.push_back(Detalhe341().Poe(174, especie));
    linhas.push_back(Linha(400).Poe(1, "9"));
    Arquivo(linhas);
    ASSERT_TRUE(cobranca.LerRetorno());
    // With 14 pairs, the document kinds are titles 14 to 17 and the whole list has 18.
    const int n = int(std::size(ocorrencias));
    ASSERT_EQ(cobranca.Titulos().Count(), n + 4);
    for (int i = 0; i < n; ++i) EXPECT_EQ(Titulo(i).TipoOcorrencia, ocorrencias[i].second) << ocorrencias[i].first;
    // Two blanks and the code 99 lead to the same kind, edOutros, whereas 13 and 08 have kinds of
    // their own.
    EXPECT_EQ(Titulo(n).EspecieDocumento, edOutros);
    EXPECT_EQ(Titulo(n + 1).EspecieDocumento, edNotaDebito);
    EXPECT_EQ(Titulo(n + 2).EspecieDocumento, edOutros);
    EXPECT_EQ(Titulo(n + 3).EspecieDocumento, edDuplicataServico);
}

TEST_F(Retorno, ABadRecordStopsTheReadAndKeepsTheTitlesBeforeIt) {
    // Day 32 in the second detail makes the date conversion throw. The title being read is not
    // added and the valid detail after it is not reached, so one title remains.
    Arquivo({Cabecalho341(), Detalhe341(), Detalhe341("08", "320524"), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_THROW(cobranca.LerRetorno(), rtl::EConvertError);
    EXPECT_EQ(cobranca.Titulos().Count(), 1);
    // A blank amount does not count as zero: thirteen blanks at 153 throw. The count is 1 again
    // and not 2, because the second read starts from an empty list.
    Arquivo({Cabecalho341(), Detalhe341(), Detalhe341().Poe(153, Brancos(13)), Linha(400).Poe(1, "9")});
    EXPECT_THROW(cobranca.LerRetorno(), rtl::EConvertError);
    EXPECT_EQ(cobranca.Titulos().Count(), 1);
    // The finished header is laid on a new line so that the five characters at 109 can be blanked.
    // A header field that does not convert stops the read just as a detail does.
    Arquivo({Linha(400).Poe(1, Cabecalho341()).Poe(109, Brancos(5)), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_THROW(cobranca.LerRetorno(), rtl::EConvertError);
    // only a blank document kind reads as "other"
    for (const char* especie : {"AB", "1 "}) {
        // Neither text is a full two-digit number, so the second detail throws and the title of
        // the first one stays.
        Arquivo({Cabecalho341(), Detalhe341(), Detalhe341().Poe(174, especie), Linha(400).Poe(1, "9")});
        EXPECT_THROW(cobranca.LerRetorno(), rtl::EConvertError) << especie;
        EXPECT_EQ(cobranca.Titulos().Count(), 1) << especie;
    }
}

TEST_F(Retorno, CaixaCnab400) {
    // This layout has three-digit codes with a table of their own: 006 means altered data here,
    // while 06 in the 240 layout means a paid title. A change to one table must not be carried
    // over to the other.
    Arquivo({Cabecalho104_400(), Detalhe104_400("021"), Detalhe104_400("099"), Detalhe104_400("006"),
             Detalhe104_400("031"), Detalhe104_400("050"), Linha(400).Poe(1, "9")});
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.NumeroArquivo, 27);
    EXPECT_EQ(double(cobranca.DataArquivo), double(EncodeDate(2069, 12, 31)));
    ASSERT_EQ(cobranca.Titulos().Count(), 5);
    const TgbTitulo& t = Titulo(0);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // In this layout the occurrence code itself is also kept as the reason text.
    EXPECT_EQ(t.MotivoRejeicaoComando, "021");
    EXPECT_EQ(t.Cedente.Nome, "CAIXA CEDENTE");
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00012345678");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "9");
    EXPECT_EQ(t.Cedente.CodigoCedente, "");  // not in this return
    EXPECT_EQ(t.NossoNumero, "0000000123");
    EXPECT_EQ(t.Carteira, "01");
    EXPECT_EQ(t.ValorDocumento, 1234.56);
    EXPECT_EQ(t.ValorDespesaCobranca, 1);
    EXPECT_EQ(double(t.DataCredito), double(EncodeDate(1970, 1, 1)));
    // The payer's name keeps its full width, 5 letters and 25 blanks for 30 characters, unlike the
    // name from the header, which is trimmed.
    EXPECT_EQ(t.Sacado.Nome, "MARIA" + Brancos(25));
    EXPECT_EQ(Titulo(1).TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(Titulo(2).TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(Titulo(3).TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_EQ(Titulo(4).TipoOcorrencia, toRetornoOutrasOcorrencias);
}

TEST_F(Retorno, CaixaCnab240) {
    // T 06 and its U make title 0. T 02 is ended by the next T and becomes title 1. T 30 becomes
    // title 2, and the Y segment cuts it off from the U that follows. T 45 is ended by the lot
    // trailer and becomes title 3. The last two lines are the trailers of the lot and of the file,
    // with 5 and 9 at position 8.
    Arquivo({CabecalhoArquivo240(), CabecalhoLote240(), SegmentoT("06", "0000000123"), SegmentoU(),
             SegmentoT("02", "0000000124"), SegmentoT("30", "0000000125"), Linha(240).Poe(14, "Y"),
             SegmentoU("14052024"), SegmentoT("45", "0000000126"), Linha(240).Poe(1, "10400015"),
             Linha(240).Poe(1, "10499999")});
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cobranca.NumeroArquivo, 27);
    EXPECT_EQ(double(cobranca.DataArquivo), double(EncodeDate(2024, 5, 2)));
    ASSERT_EQ(cobranca.Titulos().Count(), 4);
    const TgbTitulo& t = Titulo(0);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente.CodigoCedente, "0000000000123456");
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO BOI GORDO");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "01234");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, "5");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "000012345678");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "9");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, "0000000123");
    EXPECT_EQ(t.SeuNumero, "00000004567");
    EXPECT_EQ(double(t.DataVencimento), double(EncodeDate(2024, 5, 10)));
    EXPECT_EQ(t.ValorDocumento, 1234.56);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "000011144477735");
    EXPECT_EQ(t.Sacado.Nome, "JOSE DA SILVA");
    EXPECT_EQ(t.ValorDespesaCobranca, 2.5);
    // The reason field is copied with its padding: four characters were written at 214 and ten
    // come back.
    EXPECT_EQ(t.MotivoRejeicaoComando, "A1B2" + Brancos(6));
    EXPECT_EQ(t.ValorMoraJuros, 1);
    EXPECT_EQ(t.ValorDesconto, 2);
    EXPECT_EQ(t.ValorAbatimento, 3);
    EXPECT_EQ(t.ValorIOF, 0.12);
    EXPECT_EQ(t.ValorOutrasDespesas, 1.5);
    EXPECT_EQ(t.ValorOutrosCreditos, 0.75);
    EXPECT_EQ(double(t.DataCredito), double(EncodeDate(2024, 5, 13)));
    // T after T: a title of its own.
    EXPECT_EQ(Titulo(1).TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(Titulo(1).NossoNumero, "0000000124");
    // A segment of another kind between T and U is passed over, and so is the U after it.
    EXPECT_EQ(Titulo(2).TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(Titulo(3).TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(Titulo(3).NossoNumero, "0000000126");
    // A T without its U has no U fields: nothing of the liquidated title
    // before it is credited to a registration or a refusal.
    for (int i = 1; i < 4; ++i) {
        const TgbTitulo& s = Titulo(i);
        EXPECT_EQ(double(s.DataCredito), 0) << i;
        for (const rtl::Currency& v : {s.ValorMoraJuros, s.ValorDesconto, s.ValorAbatimento, s.ValorIOF,
                                       s.ValorOutrasDespesas, s.ValorOutrosCreditos})
            EXPECT_EQ(double(v), 0) << i;
    }
    // and the report shows the credit and the U amounts for the first title only
    const std::unique_ptr<rtl::TStringList> relatorio(cobranca.Relatorio());
    for (const std::string rotulo : {"Data crédito", "Valor do crédito", "Valor abatimento", "Valor desconto",
                                     "Valor mora/juros", "Outros acréscimos", "Valor IOF"}) {
        int vezes = 0;
        // Searching backwards from position 0 can match only at the start of the line, so each
        // comparison adds 1 for a line that begins with the label and 0 for any other. Titles 1 to
        // 3 have no credit date and zero U amounts, and must add nothing.
        for (int i = 0; i < relatorio->Count(); ++i) vezes += relatorio->Strings(i).rfind(rotulo, 0) == 0;
        EXPECT_EQ(vezes, 1) << rotulo;
    }
    // a confirmation's U with zeros for its credit date: no date, and the file is read on
    Arquivo({CabecalhoArquivo240(), CabecalhoLote240(), SegmentoT("02", "0000000127"), SegmentoU("00000000"),
             SegmentoT("06", "0000000128"), SegmentoU(), Linha(240).Poe(1, "10400015"), Linha(240).Poe(1, "10499999")});
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_EQ(cobranca.Titulos().Count(), 2);
    EXPECT_EQ(double(Titulo(0).DataCredito), 0.0);
    EXPECT_EQ(double(Titulo(1).DataCredito), double(EncodeDate(2024, 5, 13)));
}

TEST_F(Retorno, CaixaCnab240Refusals) {
    // Writes the lines, reads them through the collection and returns the error text. Mensagem
    // gives "(no error)" when nothing was thrown.
    auto caso = [&](const std::vector<std::string>& linhas) {
        Arquivo(linhas);
        return Mensagem([&] { cobranca.LerRetorno(); });
    };
    const std::string fim = Linha(240).Poe(1, "10499999");
    // The path is set before the first comparison because C++ does not fix the order in which
    // function arguments are evaluated. The expected text may be built from NomeArquivo before
    // caso has set it, and this way it is the same path in either order.
    cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
    EXPECT_EQ(caso({CabecalhoArquivo240("1"), CabecalhoLote240(), fim}),
              cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    // The lines after the header are valid, so the refusal comes from the record type 1 at
    // position 8 alone.
    EXPECT_EQ(caso({CabecalhoArquivo240("2", "104", "1"), CabecalhoLote240(), fim}),
              "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    EXPECT_EQ(caso({CabecalhoArquivo240(), CabecalhoLote240("T02"), fim}), "Este não é um lote de retorno de cobrança");
    EXPECT_EQ(caso({CabecalhoArquivo240("2", "237"), CabecalhoLote240(), fim}), "(no error)");  // 237 reads nothing
    EXPECT_EQ(cobranca.Titulos().Count(), 0);
    // A U segment with an impossible credit date stops the read after the titles before it.
    Arquivo({CabecalhoArquivo240(), CabecalhoLote240(), SegmentoT("06", "1"), SegmentoU(), SegmentoT("06", "2"),
             SegmentoU("32052024"), Linha(240).Poe(1, "10400015"), fim});
    EXPECT_THROW(cobranca.LerRetorno(), rtl::EConvertError);
    EXPECT_EQ(cobranca.Titulos().Count(), 1);
    // The rule's own checks, called directly.
    auto regra = gbCob::RegistroBancos().Procurar("TgbBanco104")();
    rtl::TStringList linhas{CabecalhoArquivo240("2", "341"), CabecalhoLote240(), fim};
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, linhas); }),
              "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
    // The length is judged by the first line, here 399 characters. The refusal also leaves
    // LayoutArquivo at laOutro, although the reads before it were of 240-position files.
    rtl::TStringList curta{std::string(399, '0'), "", ""};
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, curta); }), "Tamanho de registro inválido: 399");
    EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
    rtl::TStringList vazia;
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, vazia); }),
              "O retorno está vazio. Não há dados para processar");
    // A proper return header of 400 positions, but with bank 341 at 77, gets the same refusal as
    // the 240-position header above.
    rtl::TStringList outro400{Linha(400).Poe(1, "02RETORNO01COBRANCA").Poe(77, "341"), "", ""};
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, outro400); }),
              "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
}

TEST_F(Retorno, TheCollectionsChecks) {
    // The folder exists but no file of this name is written to it.
    cobranca.NomeArquivo = pasta.Arquivo("nenhum.ret");
    EXPECT_EQ(Mensagem([&] { cobranca.LerRetorno(); }), "O arquivo " + cobranca.NomeArquivo + " não foi localizado");

    // A header and one detail without a closing record give false instead of an exception, and the
    // detail yields no title.
    Arquivo({Cabecalho341(), Detalhe341()});
    EXPECT_FALSE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.Titulos().Count(), 0);

    // The layout follows from the length of the first line, and 399 fits neither 240 nor 400.
    Arquivo({std::string(399, ' '), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_EQ(Mensagem([&] { cobranca.LerRetorno(); }),
              cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    EXPECT_EQ(cobranca.LayoutArquivo, laOutro);

    // The length is right for CNAB400 but the header is marked as a remittance. The layout is
    // known by then, so the message names CNAB400 alone, unlike the one above.
    Arquivo({Linha(400).Poe(1, "01REMESSA01COBRANCA"), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_EQ(Mensagem([&] { cobranca.LerRetorno(); }),
              cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");

    // The bank decides between three outcomes here and below: 041 is refused by its code alone,
    // 237 returns false with no error and no titles, and 422 is refused with its code and name.
    Arquivo({Cabecalho341("041"), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_EQ(Mensagem([&] { cobranca.LerRetorno(); }),
              "Processamento de arquivos remessa / retorno para o banco 041 não está disponível");

    Arquivo({Cabecalho341("237"), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_FALSE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.Titulos().Count(), 0);

    Arquivo({Cabecalho341("422"), Detalhe341(), Linha(400).Poe(1, "9")});
    EXPECT_EQ(Mensagem([&] { cobranca.LerRetorno(); }),
              "Processamento de arquivo retorno não está disponível para o banco 422 - Banco Safra");

    // Bank 341's reader, called directly, with its own header checks.
    auto regra = gbCob::RegistroBancos().Procurar("TgbBanco341")();
    rtl::TStringList outro{Cabecalho341("653"), Detalhe341(), Linha(400).Poe(1, "9")};
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, outro); }),
              "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.");
    // The lines come from a list, yet the message names a file: the rule takes the name from
    // cobranca.NomeArquivo, which the last call of Arquivo left set.
    rtl::TStringList remessa{Linha(400).Poe(1, "01REMESSA"), "", ""};
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, remessa); }),
              cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
    // For the rule an empty list is an error with a message of its own, not a false result.
    rtl::TStringList vazia;
    EXPECT_EQ(Mensagem([&] { regra->LerRetorno(cobranca, vazia); }),
              "O retorno está vazio. Não há dados para processar");
}

TEST_F(Retorno, EncodingsAndLineEnds) {
    const std::string cabecalho = Cabecalho341(), fim = Linha(400).Poe(1, "9");
    // Poe replaces only the positions it is given, so the old name is blanked first. Without that,
    // the eight new characters would leave the end of JOSE DA SILVA in place and the field would
    // read JOSÉ ÇÃOSILVA.
    const std::string detalhe = Detalhe341().Poe(325, Brancos(30)).Poe(325, "JOSÉ ÇÃO");
    struct Caso {
        const char* nome;
        std::string bytes;
    };
    // Writes each character as one 16-bit unit after the byte order mark. This holds for code
    // points below U+10000, such as the Latin letters used here; higher ones would need surrogate
    // pairs. É, U+00C9, becomes the bytes 00 C9 in big-endian and C9 00 in little-endian order.
    auto utf16 = [](const std::string& s, bool be) {
        std::string out = be ? "\xFE\xFF" : "\xFF\xFE";
        for (char32_t c : rtl::ToU32(s)) {
            const char a = char(c >> 8), b = char(c & 0xFF);
            // The braces build a string of exactly two bytes, so the zero high byte of a Latin
            // letter is kept and does not end the text.
            out += be ? std::string{a, b} : std::string{b, a};
        }
        return out;
    };
    const std::string texto = cabecalho + "\r\n" + detalhe + "\r\n" + fim + "\r\n";
    // The six cases hold the same three records and differ only in their bytes. The LF case has no
    // line end after the last record, which must still be read as the closing line.
    const Caso casos[] = {
        {"ANSI", rtl::ToAnsi(texto)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + texto},
        {"UTF-16 little-endian", utf16(texto, false)},
        {"UTF-16 big-endian", utf16(texto, true)},
        {"LF", rtl::ToAnsi(cabecalho + "\n" + detalhe + "\n" + fim)},
        {"CR", rtl::ToAnsi(cabecalho + "\r" + detalhe + "\r" + fim + "\r")},
    };
    for (const Caso& c : casos) {
        cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
        GravaBytes(cobranca.NomeArquivo, c.bytes);
        ASSERT_TRUE(cobranca.LerRetorno()) << c.nome;
        ASSERT_EQ(cobranca.Titulos().Count(), 1) << c.nome;
        // Positions count characters, not bytes: 8 characters and 22 blanks make 30, although É, Ç
        // and Ã each take two bytes in UTF-8.
        EXPECT_EQ(Titulo(0).Sacado.Nome, "JOSÉ ÇÃO" + Brancos(22)) << c.nome;
        EXPECT_EQ(double(Titulo(0).DataCredito), double(EncodeDate(2024, 5, 2))) << c.nome;
    }
}
