// The text report of a collection file and its titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Apoio.h"
#include "Registros.h"
#include "finance/slips/gbCob.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"

namespace {

using rtl::EncodeDate;

// Copies the report into a vector, so that gtest compares it as a whole and prints both sides on a
// mismatch, and so that the title tests can cut off the leading lines with iterators.
std::vector<std::string> Linhas(const rtl::TStringList& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
    return v;
}

// Rules of 80 places: the '=' one opens and closes the file's part of the report, the '-' one ends
// a title.
const std::string kIgual(80, '='), kTraco(80, '-');

}  // namespace

// Pins down the indexes the other tests count on: the file's part fills 0 to 8, with the date at
// 4, the layout at 5 and the movement at 6, so the lines of the first title begin at 9. A line
// added to that part shifts them.
TEST(Relatorio, AnEmptyCollectionGivesTheNineFileLines) {
    TgbCobranca c;
    c.NomeArquivo = "/tmp/cobranca.rem";
    c.NumeroArquivo = 27;
    // A time other than midnight makes the date line show the time as well.
    c.DataArquivo = rtl::EncodeDateTime(2024, 5, 2, 14, 30, 15, 0);
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmRemessaTeste;
    EXPECT_EQ(Linhas(*c.Relatorio()),
              (std::vector<std::string>{kIgual, "", "Nome do arquivo  : /tmp/cobranca.rem", "Número do arquivo: 27",
                                        "Data do arquivo  : 02/05/2024 14:30:15", "Layout do arquivo: CNAB240",
                                        "Tipo de movimento: Remessa - Teste", "", kIgual}));
    // Midnight shows the date alone; every layout and movement has its line.
    c.DataArquivo = EncodeDate(2024, 5, 2);
    EXPECT_EQ(c.Relatorio()->Strings(4), "Data do arquivo  : 02/05/2024");
    // The full comparison above has covered laCNAB240, and likewise tmRemessaTeste for the table
    // of movements below.
    const std::pair<TLayoutArquivo, const char*> layouts[] = {{laCNAB400, "Layout do arquivo: CNAB400"},
                                                              {laOutro, "Layout do arquivo: Outro"}};
    for (const auto& [l, texto] : layouts) {
        c.LayoutArquivo = l;
        EXPECT_EQ(c.Relatorio()->Strings(5), texto);
    }
    const std::pair<TTipoMovimento, const char*> movimentos[] = {{tmRemessa, "Tipo de movimento: Remessa"},
                                                                 {tmRetorno, "Tipo de movimento: Retorno"},
                                                                 {tmRetornoTeste, "Tipo de movimento: Retorno - Teste"},
                                                                 {tmOutro, "Tipo de movimento: Outro"}};
    for (const auto& [m, texto] : movimentos) {
        c.TipoMovimento = m;
        EXPECT_EQ(c.Relatorio()->Strings(6), texto);
    }
    // A fresh list on every read.
    auto a = c.Relatorio(), b = c.Relatorio();
    // Different pointers show that two reads do not share one list, so changing one leaves the
    // other alone; equal contents show that reading does not alter the report.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(*a, *b);
}

// Follows a return from disk to text: a file of header, detail and trailer is written, LerRetorno
// turns the detail into a title, and Relatorio prints it.
TEST(Relatorio, AReadReturn) {
    PastaTemporaria pasta;
    TgbCobranca c;
    c.NomeArquivo = pasta.Arquivo("retorno.ret");
    // Puts zeros over four 13-place fields of the sample detail. The report expected below has no
    // rebate, discount, IOF or other-credits line.
    const std::string detalhe =
        Detalhe341().Poe(215, Zeros(13)).Poe(228, Zeros(13)).Poe(241, Zeros(13)).Poe(280, Zeros(13));
    // Fields are found by their position in the record, so the text is written in the one-byte
    // ANSI code page. In UTF-8 an accented letter would take two bytes and push the fields after
    // it out of place.
    GravaBytes(c.NomeArquivo, rtl::ToAnsi(Cabecalho341() + "\r\n" + detalhe + "\r\n" + Linha(400).Poe(1, "9").Texto()));
    ASSERT_TRUE(c.LerRetorno());
    const std::vector<std::string> r = Linhas(*c.Relatorio());
    // Skips the nine lines of the file's part.
    const std::vector<std::string> titulo(r.begin() + 9, r.end());
    // Text keeps its padding from the file: Seu número is 9 characters and 16 blanks, 25 places in
    // full, and the payer's name is 13 and 17, 30 in full. The payer has no registration number
    // here, so the label is the neutral Inscrição and nothing follows the slash.
    EXPECT_EQ(titulo, (std::vector<std::string>{
                          "",
                          "Tipo ocorrência  : O título foi liquidado",
                          "Seu número       : NF 1234/1" + Brancos(16),
                          "Nosso número     : 12345678",
                          "Carteira         : 109",
                          "Data crédito     : 02/05/2024",
                          "Valor documento  : 100,00",
                          "Despesa cobrança : 2,50",
                          "Valor mora/juros : 1,00",
                          "Valor do crédito : 98,50",
                          "CEDENTE",
                          " Nome / CNPJ     : FRIGORIFICO BOI GORDO LTDA / 12.345.678/0001-95",
                          " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-6",
                          " Código cedente  : 12345-6",
                          "SACADO",
                          " Nome / Inscrição: JOSE DA SILVA" + Brancos(17) + " / ",
                          "",
                          kTraco,
                      }));
    // A person's CPF comes zero-padded to the bank's 14 places, and shows
    // in its own 11 digits.
    GravaBytes(c.NomeArquivo, rtl::ToAnsi(Cabecalho341() + "\r\n" + Detalhe341()
                                                              .Poe(215, Zeros(13))
                                                              .Poe(228, Zeros(13))
                                                              .Poe(241, Zeros(13))
                                                              .Poe(280, Zeros(13))
                                                              .Poe(2, "01")
                                                              .Poe(4, "00012345678901")
                                                              .Texto() +
                                          "\r\n" + Linha(400).Poe(1, "9").Texto()));
    // A new collection reads the rewritten file, so no title of the first reading can stand at the
    // index checked below.
    TgbCobranca pessoa;
    pessoa.NomeArquivo = c.NomeArquivo;
    ASSERT_TRUE(pessoa.LerRetorno());
    // Index 20 is the nine lines of the file's part plus eleven into the title. Type 01 selects
    // the CPF label and mask: 00012345678901 loses its three leading zeros and becomes
    // 123.456.789-01.
    EXPECT_EQ(pessoa.Relatorio()->Strings(20), " Nome / CPF      : FRIGORIFICO BOI GORDO LTDA / 123.456.789-01");
}

// Fills the optional fields, since the report leaves out the line of an empty one: SeuNumero is
// blank here and has no line. Valor documento is not optional and prints 0,00 although it is not
// set.
TEST(Relatorio, EveryConditionalLineOfATitle) {
    TgbTitulo t;
    // This occurrence has no text of its own in the report and gets the general "Outra ocorrência
    // não identificada".
    t.TipoOcorrencia = toRetornoLiquidadoParcialmente;
    t.MotivoRejeicaoComando = "A1";
    t.NossoNumero = "12345678";
    t.NumeroDocumento = "NF 10";
    t.DataDocumento = EncodeDate(2024, 5, 1);
    t.DataVencimento = EncodeDate(2024, 5, 10);
    t.DataOcorrencia = EncodeDate(2024, 5, 11);
    t.DataAbatimento = EncodeDate(2024, 5, 9);
    t.ValorAbatimento = 3;
    t.DataDesconto = EncodeDate(2024, 5, 8);
    t.ValorDesconto = 5;
    t.DataMoraJuros = EncodeDate(2024, 5, 11);
    t.ValorMoraJuros = 0.33;
    t.ValorOutrosCreditos = 1234.5;
    t.ValorIOF = 0.12;
    t.DataProtesto = EncodeDate(2024, 5, 20);
    t.DataBaixa = EncodeDate(2024, 8, 9);
    t.Instrucoes.Add("NÃO RECEBER APÓS 30 DIAS");
    t.Instrucoes.Add("MULTA DE 2%");
    TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    // Agency, account, carteira and nosso número together give the digit printed after the nosso
    // número. By Itaú's modulo 10, weights 2 and 1 from the right over 0057 12345 109 12345678 add
    // up to 80, a multiple of ten, so the digit is 0 and the line reads 12345678-0.
    conta.Banco.SetCodigo("341");
    conta.NumeroConta = "12345";
    conta.DigitoConta = "6";
    conta.CodigoAgencia = "0057";
    t.Carteira = "109";
    // With tiOutro the number is printed as it stands, ABC-1, under the label Inscrição; the
    // payer's CPF gets its mask.
    t.Cedente.TipoInscricao = tiOutro;
    t.Cedente.Nome = "COOPERATIVA";
    t.Cedente.NumeroCPFCGC = "ABC-1";
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.Nome = "JOSÉ";
    t.Sacado.NumeroCPFCGC = "11144477735";
    // Complemento stays empty, which leaves two spaces after the house number in the expected
    // address line.
    t.Sacado.Endereco.Rua = "Rua A";
    t.Sacado.Endereco.Numero = "10";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Lins";
    t.Sacado.Endereco.SetEstado("SP");
    t.Sacado.Endereco.SetCEP("16400000");
    TgbCobranca c;
    c.Titulos().Add(t);
    // The copy leaves the account's switches out: set it on the stored title.
    c.Titulos().Items(0)->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    const std::vector<std::string> r = Linhas(*c.Relatorio());
    const std::vector<std::string> titulo(r.begin() + 9, r.end());
    // The instructions are one entry of the list with line breaks inside, a CRLF after the last
    // instruction too, so an entry of the report can print as several lines.
    EXPECT_EQ(titulo, (std::vector<std::string>{
                          "",
                          "Tipo ocorrência  : Outra ocorrência não identificada",
                          "Motivo rejeição  : A1",
                          "Nosso número     : 12345678-0",
                          "Carteira         : 109",
                          "Número documento : NF 10",
                          "Data documento   : 01/05/2024",
                          "Data vencimento  : 10/05/2024",
                          "Data ocorrência  : 11/05/2024",
                          "Valor documento  : 0,00",
                          "Abatimento até   : 09/05/2024",
                          "Valor abatimento : 3,00",
                          "Desconto até     : 08/05/2024",
                          "Vr. desconto/dia : 5,00",
                          "Juros a partir de: 11/05/2024",
                          "Valor juros/dia  : 0,33",
                          "Outros acréscimos: 1.234,50",
                          "Valor IOF        : 0,12",
                          "Protestar em     : 20/05/2024",
                          "Baixar em        : 09/08/2024",
                          "CEDENTE",
                          " Nome / Inscrição: COOPERATIVA / ABC-1",
                          " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-6",
                          "SACADO",
                          " Nome / CPF      : JOSÉ / 111.444.777-35",
                          " Endereço        : Rua A 10  - Centro - Lins - SP - 16400-000",
                          "<INSTRUÇÕES>     :",
                          "NÃO RECEBER APÓS 30 DIAS\r\nMULTA DE 2%\r\n",
                          "",
                          kTraco,
                      }));
    // Without a discount date and an interest date, the plain amounts.
    c.Titulos().Items(0)->DataDesconto = 0;
    // A date of 0 means no date: the amount stays, but its line changes from the per-day label to
    // the plain one.
    c.Titulos().Items(0)->DataMoraJuros = 0;
    const std::vector<std::string> r2 = Linhas(*c.Relatorio());
    EXPECT_NE(std::find(r2.begin(), r2.end(), "Valor desconto   : 5,00"), r2.end());
    EXPECT_NE(std::find(r2.begin(), r2.end(), "Valor mora/juros : 0,33"), r2.end());
    // The plain line replaces the per-day one and does not merely join it.
    EXPECT_EQ(std::find(r2.begin(), r2.end(), "Vr. desconto/dia : 5,00"), r2.end());
}

// The bank is that of the payer's account, so that account takes part in the report as well as the
// beneficiary's. Left blank, as in the tests above, it does no harm; with a code that has no rules
// the report raises an error, which shows the code padded to three digits, 41 as 041.
TEST(Relatorio, ABankWithoutRulesStopsTheReport) {
    TgbTitulo t;
    t.Sacado.ContaBancaria.Banco.SetCodigo("41");
    TgbCobranca c;
    c.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { c.Relatorio(); }), "O banco 041 não está disponível");
}
