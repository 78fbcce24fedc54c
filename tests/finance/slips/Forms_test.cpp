// The slip forms as filled from a slip (the controls a person reads), the
// slip's PDF and pictures. The PDFs of four typical slips are kept under
// the build folder (slip-forms/) for a person to compare with the banks'
// samples; their bar code and QR code are read back with zbarimg.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "Apoio.h"
#include "finance/slips/detail/FormBoleto.h"
#include "finance/slips/gbCob.h"
#include "pix/BrCode.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "vcl/ExtCtrls.h"

namespace {

using slips_detail::TFormBoleto;

// A slip of the bank with the fields its rules need.
void Titulo(TgbTitulo& t, const std::string& banco, const std::function<void(TgbTitulo&)>& ajuste = {}) {
    // Values common to all banks come first, then those of the bank, and ajuste last, so a test's
    // own choice wins over both. Tests that check texts rely on these values, such as the due date
    // 10/05/2025 and the amount 1234.56.
    auto& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = "67890";
    c.DigitoConta = "1";
    c.PostoAgencia = "02";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.Nome = "Frigorífico Boi Gordo Ltda";
    t.Cedente.RazaoSocial = "Frigorífico Boi Gordo Ltda";
    t.Cedente.NumeroCPFCGC = "60701190000104";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.NumeroDocumento = "NF4512-1";
    t.DataDocumento = rtl::EncodeDate(2025, 4, 28);
    t.DataVencimento = rtl::EncodeDate(2025, 5, 10);
    t.ValorDocumento = 1234.56;
    t.Sacado.Nome = "Açougue Boa Carne";
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "11222333000181";
    t.Sacado.Endereco.Rua = "Rua das Palmeiras";
    t.Sacado.Endereco.Numero = "120";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Campinas";
    t.Sacado.Endereco.SetEstado("SP");
    t.Sacado.Endereco.SetCEP("13010000");
    t.Instrucoes.Add("Não receber após 30 dias do vencimento");
    // Each branch replaces only what the rule of its bank reads in another form or length. A bank
    // without a branch, such as 999, keeps the common values.
    if (banco == "104") {
        t.Carteira = "RG";
        t.NossoNumero = "14000000000000123";
    } else if (banco == "021") {
        c.NumeroConta = "1234567";
        c.DigitoConta = "8";
        t.Cedente.CodigoCedente = "12345678901";
        t.Carteira = "11";
        t.NossoNumero = "00012345";
    } else if (banco == "399") {
        t.Cedente.CodigoCedente = "1234567";
        t.NossoNumero = "1234567890123456";
        t.DataJuliana = "0645";
    } else if (banco == "748") {
        c.NumeroConta = "54321";
        c.PostoAgencia = "03";
        t.Cedente.CodigoCedente = "00000";
        t.Carteira = "1";
        t.NossoNumero = "25123456";
    } else if (banco == "329") {
        t.Cedente.CodigoCedente = "123456789";
        t.Carteira = "01";
        t.NossoNumero = "123";
    } else if (banco == "094") {
        t.Cedente.CodigoCedente = "123456789012";
        t.Carteira = "09";
        t.NossoNumero = "12345678901";
    } else if (banco == "237") {
        c.NumeroConta = "7654321";
        t.Carteira = "9";
        t.NossoNumero = "1";
    } else if (banco == "341") {
        c.CodigoAgencia = "57";
        c.NumeroConta = "12345";
        t.Cedente.CodigoCedente = "12345";
    }
    // The default is an empty function, and calling one throws std::bad_function_call, hence the
    // test.
    if (ajuste) ajuste(t);
}

std::string Texto(const TFormBoleto& f, const std::string& nome) { return f.Rotulo(nome)->Caption(); }

// Makes a valid Pix payload around the given address, so the QR code tests need no fixed text with
// its check sum.
std::string Dinamico(const std::string& url) {
    pix::TBRCodeDinamico b;
    b.NomeRecebedor = "FRIGORIFICO BOI GORDO";
    b.CidadeRecebedor = "CAMPINAS";
    b.CEPRecebedor = "13010000";
    b.URL = url;
    return b.AsString();
}

// The suffixes that tell apart the same control on the four parts: delivery receipt, payer's
// receipt, registration and compensation, in the order of Caso::codigos below. The payer's receipt
// has no suffix.
const char* kPartes[] = {"Entrega", "", "2", "3"};

TEST(FormulariosBoleto, TheBankChoosesTheForm) {
    struct Caso {
        std::string banco;
        int registrada;
        std::string classe;
    };
    // Bank 399 appears twice with only the registration changed, so the form depends on that flag
    // as well as on the bank.
    for (const Caso& c : {Caso{"399", 0, "TBoletoSemRegistro"}, Caso{"399", 1, "TBoleto"}, Caso{"104", 1, "TBoleto104"},
                          Caso{"021", 1, "TBoleto021"}, Caso{"341", 1, "TBoleto"}}) {
        TgbTitulo t;
        Titulo(t, c.banco, [&](TgbTitulo& x) { x.CobrancaRegistrada = c.registrada; });
        EXPECT_EQ(t.FormularioPreenchido()->ClassName(), c.classe) << c.banco;
    }
}

// Banestes prints the key of the slip's own bar code in its three parts,
// even when nothing read the bar code before the form was filled, and a
// title refilled after a change prints its new key, not the old one.
TEST(FormulariosBoleto, BanestesPrintsTheKeyOfItsOwnBarCode) {
    // The bar code's free field, from its 20th digit.
    const auto Chave = [](TgbTitulo& x) { return x.CodigoBarra()->Codigo.substr(19); };
    // A second title gives the expected key, so that t reaches FormularioPreenchido without its
    // bar code having been read.
    TgbTitulo lida;
    Titulo(lida, "021");
    const std::string primeira = Chave(lida);
    ASSERT_EQ(primeira.size(), 25u);
    TgbTitulo t;
    Titulo(t, "021");
    auto f = t.FormularioPreenchido();
    for (const char* parte : {"txtChaveASBACE1", "txtChaveASBACE3"})
        EXPECT_EQ(Texto(*f, parte), "CHAVE ASBACE: " + primeira) << parte;
    // Only the slip number changes. A key kept from the first filling would still be printed on
    // the new form.
    t.NossoNumero = "00012346";
    f = t.FormularioPreenchido();
    EXPECT_EQ(Texto(*f, "txtChaveASBACE1"), "CHAVE ASBACE: " + Chave(t));
    // Without a different key the check above would pass even with the old one printed.
    EXPECT_NE(Chave(t), primeira);
}

// The compensation band's before-print paints the slip's bar code again,
// whatever the picture held, and leaves the print flag as it came.
TEST(FormulariosBoleto, TheCompensationBandRepaintsTheBarCode) {
    for (const char* banco : {"341", "104", "021"}) {
        SCOPED_TRACE(banco);
        TgbTitulo t;
        Titulo(t, banco);
        auto f = t.FormularioPreenchido();
        const vcl::TPicture barras = *t.CodigoBarra()->Imagem();
        // Were the expected picture empty, the comparisons after Clear would pass without any
        // painting.
        ASSERT_FALSE(barras.Empty());
        auto* img = f->Imagem("imgCodigoBarras3");
        // Filling the form already paints the bars, before any band prints.
        EXPECT_EQ(img->Picture, barras);
        for (bool imprimir : {false, true}) {
            // Cleared on each turn, so the picture can only come from the handler called next.
            // Both values of the flag are tried, as a handler that always set it would pass with
            // one.
            img->Picture.Clear();
            bool flag = imprimir;
            f->bandDetalheBeforePrint(f->bandDetalhe, flag);
            EXPECT_EQ(flag, imprimir);
            EXPECT_EQ(img->Picture, barras);
        }
        // As the report engine calls it when the band prints.
        img->Picture.Clear();
        // The form must have attached the handler itself; the calls above went straight to the
        // method.
        ASSERT_TRUE(f->bandDetalhe->BeforePrint);
        f->bandDetalhe->BeforePrint(f->bandDetalhe);
        EXPECT_EQ(img->Picture, barras);
    }
}

TEST(FormulariosBoleto, BankBoxCodeBoxAndPlaceOfPaymentByBank) {
    struct Caso {
        std::string banco, correspondente;
        std::string codigos[4];  // delivery receipt, payer's receipt, registration, compensation
        std::string legenda, nomeNaCaixa;
    };
    // Bank 094 has another digit on the delivery receipt, 9 against 1, so the parts cannot share
    // one code. For 237 the digit follows the correspondent, 2 with 229 and 4 with 707, and the
    // place of payment loses its ending.
    const Caso casos[] = {
        {"329", "", {"329-8", "329-8", "329-8", "329-8"}, "Local de Pagamento", ""},
        {"094", "", {"094-9", "094-1", "094-1", "094-1"}, "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", ""},
        {"237", "229", {"237-2", "237-2", "237-2", "237-2"}, "Local de Pagamento", "BRADESCO"},
        {"237", "707", {"237-4", "237-4", "237-4", "237-4"}, "Local de Pagamento", "BRADESCO"},
        {"748", "", {"748-X", "748-X", "748-X", "748-X"}, "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", ""},
        {"341", "", {"341-7", "341-7", "341-7", "341-7"}, "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco + "/" + c.correspondente);
        TgbTitulo t;
        Titulo(t, c.banco, [&](TgbTitulo& x) {
            x.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
            // Turns on the two optional parts, so that all four boxes checked below are in use.
            x.ImprimeComprovanteEntrega = aSim;
            x.ImprimeFichaRegistro = tSim;
        });
        auto f = t.FormularioPreenchido();
        for (int p = 0; p < 4; ++p) {
            const std::string s = kPartes[p];
            EXPECT_EQ(Texto(*f, "txtCodigoBanco" + s), c.codigos[p]) << s;
            // An empty name asks for an empty box, where a logo or nothing stands instead; a name
            // given is only searched for, as other text may go with it.
            if (c.nomeNaCaixa.empty()) {
                EXPECT_EQ(Texto(*f, "txtNomeBanco" + s), "") << s;
            } else {
                EXPECT_NE(Texto(*f, "txtNomeBanco" + s).find(c.nomeNaCaixa), std::string::npos) << s;
            }
        }
        EXPECT_EQ(Texto(*f, "lblLocalPagamento"), c.legenda);
        EXPECT_EQ(Texto(*f, "lblLocalPagamento3"), c.legenda);
        // With this correspondent the name of the payee also takes the bank's, after a slash and
        // in capitals.
        if (c.correspondente == "707") {
            EXPECT_EQ(Texto(*f, "txtNomeCedente"), "FRIGORÍFICO BOI GORDO LTDA / BANCO DAYCOVAL S.A");
        }
    }
    // A bank with a logo shows it in front of its box; one without keeps its name.
    TgbTitulo t;
    Titulo(t, "748");
    auto f = t.FormularioPreenchido();
    // The form holds an image control for each logo; just the one of the slip's bank is loaded.
    EXPECT_FALSE(f->Imagem("imgNomeBancoSicredi3")->Picture.Empty());
    EXPECT_TRUE(f->Imagem("imgNomeBancoItau3")->Picture.Empty());
    TgbTitulo b;
    Titulo(b, "237");
    auto g = b.FormularioPreenchido();
    const std::string nome = Texto(*g, "txtNomeBanco3");
    EXPECT_FALSE(nome.empty());
    // The legend ends with the text of the name box. Banks 748 and 094 have that text empty, which
    // explains the blank before the bracket in their rows of the table above.
    EXPECT_EQ(Texto(*g, "lblLocalPagamento3"), "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nome + ")");
}

TEST(FormulariosBoleto, UnregisteredHsbcOnItsOwnForm) {
    TgbTitulo t;
    Titulo(t, "399", [](TgbTitulo& x) {
        // Without registration bank 399 goes to TBoletoSemRegistro, whose controls are filled by
        // rules of their own.
        x.CobrancaRegistrada = 0;
        x.ImprimeFichaRegistro = tSim;
        x.Parcela = "2/3";
        x.Cedente.Endereco.Rua = "Av. Industrial, 500";
        x.Cedente.Endereco.Complemento = "Galpão 2";
    });
    auto f = t.FormularioPreenchido();
    for (const std::string s : {"", "2", "3"}) {
        SCOPED_TRACE(s);
        // The payee code stands alone, without the agency, and the slip number as it was given,
        // without a check digit.
        EXPECT_EQ(Texto(*f, "txtAgenciaCodigoCedente" + s), "1234567");
        EXPECT_EQ(Texto(*f, "txtNossoNumero" + s), "1234567890123456");
        // These four boxes stay blank on this form, although the title is filled like any other.
        EXPECT_EQ(Texto(*f, "txtEspecieDocumento" + s), "");
        EXPECT_EQ(Texto(*f, "txtAceite" + s), "");
        EXPECT_EQ(Texto(*f, "txtDataProcessamento" + s), "");
        EXPECT_EQ(Texto(*f, "txtCodigoBaixa" + s), "");
        EXPECT_EQ(Texto(*f, "txtEspecieMoeda" + s), "REAL");
        EXPECT_EQ(Texto(*f, "txtParcela" + s), "2/3");
        EXPECT_EQ(Texto(*f, "lblLocalPagamento" + s), "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    }
    EXPECT_EQ(Texto(*f, "txtNomeCedente"), "FRIGORÍFICO BOI GORDO LTDA      CNPJ: 60701190000104");
    // The street already holds its number, and the empty Numero and Bairro add no separator to it.
    EXPECT_EQ(Texto(*f, "txtCedenteRuaNumeroComplementoBairro"), "Av. Industrial, 500");
    // Despite the control's name, what it shows here is the address complement.
    EXPECT_EQ(Texto(*f, "txtCedenteCEPEstado"), "Galpão 2");
    EXPECT_EQ(Texto(*f, "lblNomeCedente"), "Cedente");
    // The title of the form keeps the payer's name as typed, while the boxes print the payee's in
    // capitals.
    EXPECT_EQ(f->Title, "Cobrança - NF4512-1 - " + t.Cedente.ContaBancaria.Banco.Nome() + " - Sacado: Açougue Boa Carne");
}

TEST(FormulariosBoleto, SlipNumberAndBankErrors) {
    // A number made of zeros counts as missing, just as an empty one does, and the message repeats
    // the text as given.
    for (const std::string nn : {"0", "000", ""}) {
        TgbTitulo t;
        Titulo(t, "341", [&](TgbTitulo& x) { x.NossoNumero = nn; });
        EXPECT_EQ(Mensagem([&] { t.FormularioPreenchido(); }), "Nosso Número em branco ou Inválido (" + nn + ")!");
    }
    TgbTitulo t;
    Titulo(t, "341", [](TgbTitulo& x) { x.NossoNumero = "0012"; });
    // The number is filled with zeros to eight digits, between the carteira and the check digit 3.
    EXPECT_EQ(Texto(*t.FormularioPreenchido(), "txtNossoNumero3"), "109/00000012-3");
    TgbTitulo semRegra;
    Titulo(semRegra, "999");
    // The slip number is good here, so the error can only come from the bank.
    EXPECT_EQ(Mensagem([&] { semRegra.FormularioPreenchido(); }), "O banco 999 não está disponível");
}

TEST(FormulariosBoleto, InstructionLinesAndThePixQrCode) {
    TgbTitulo t;
    Titulo(t, "329", [](TgbTitulo& x) {
        // With 1 the form writes its own sentence about the abatement, from ValorAbatimento and
        // the due date.
        x.GeraObsevacaoPadraoVariaveis = 1;
        x.ValorAbatimento = 150;
    });
    auto f = t.FormularioPreenchido();
    const auto& linhas = f->Memo("txtInstrucoes")->Lines;
    // The lines are read by index below, so a wrong count must end the test here.
    ASSERT_EQ(linhas.Count(), 2);
    EXPECT_EQ(linhas[0], "Não receber após 30 dias do vencimento");  // bank 329: its own lines first
    EXPECT_EQ(linhas[1], "Conceder abatimento de R$ 150,00 para pagamento até 10/05/2025");

    TgbTitulo z;
    Titulo(z, "341", [](TgbTitulo& x) {
        // With 0 the abatement of 150 brings no sentence of its own. The three lines beyond the
        // title's instruction come with correspondent 320.
        x.GeraObsevacaoPadraoVariaveis = 0;
        x.ValorAbatimento = 150;
        x.Cedente.ContaBancaria.BancoCorrespondente = "320";
        x.Cedente.Endereco.Rua = "Av. Industrial";
        x.Cedente.Endereco.Numero = "500";
        x.EmissaoQrCode.Gerar = 1;
    });
    auto g = z.FormularioPreenchido();
    const auto& l = g->Memo("txtInstrucoes3")->Lines;
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l[1], "Titulo cedido fiduciariamente, não pagar diretamente a Frigorífico Boi Gordo Ltda");
    EXPECT_EQ(l[2], "Frigorífico Boi Gordo Ltda CNPJ: 60701190000104");
    // Gerar 1 without a payload: no QR code, the wide memo.
    EXPECT_FALSE(g->Imagem("ImgQRCode3")->Visible);
    // The memo gives way to the QR code: 502 wide with font 7 when there is none, 368 with font 6
    // when there is.
    EXPECT_EQ(g->Memo("txtInstrucoes3")->Width, 502);
    EXPECT_EQ(g->Memo("txtInstrucoes3")->Font.Size(), 7);
    // The payload is the only change, so the difference between the forms g and h comes from it.
    // Both conditions are needed: Gerar set to 1 and a payload.
    z.QRCodePix.QrCode = Dinamico("pix.exemplo/qr/1");
    auto h = z.FormularioPreenchido();
    EXPECT_TRUE(h->Imagem("ImgQRCode3")->Visible);
    EXPECT_FALSE(h->Imagem("ImgQRCode")->Picture.Empty());
    EXPECT_EQ(h->Memo("txtInstrucoes")->Width, 368);
    EXPECT_EQ(h->Memo("txtInstrucoes")->Font.Size(), 6);
}

TEST(FormulariosBoleto, PayerGuarantorAndUnregisteredItau) {
    TgbTitulo t;
    Titulo(t, "341", [](TgbTitulo& x) {
        // A registration of this kind has no mask, so letters and hyphen are printed as typed.
        x.Sacado.TipoInscricao = tiOutro;
        x.Sacado.NumeroCPFCGC = "EX-778";
        x.SacadoAvalista.Nome = "Fulano de Tal";
        x.SacadoAvalista.NumeroCPFCGC = "12345678901";
        x.CobrancaRegistrada = 0;
        x.ValorCobrado = 10;
    });
    auto f = t.FormularioPreenchido();
    EXPECT_EQ(Texto(*f, "txtSacadoCPFCGC"), "EX-778");
    EXPECT_EQ(Texto(*f, "txtSacadoAvalistaNome3"), "FULANO DE TAL");
    // Eleven digits still go into the fourteen places of the CNPJ mask. They fill it from the
    // right, leaving three blanks in front, which gives "  . 12.345/6789-01".
    EXPECT_EQ(Texto(*f, "txtSacadoAvalistaCPFCGC3"), "CNPJ:   . 12.345/6789-01");
    EXPECT_EQ(Texto(*f, "txtSacadoCEPBairroCidadeEstado"), "13010-000    CENTRO    CAMPINAS    SP");
    for (const std::string s : {"", "3"}) {
        // Without registration these boxes are blanked, even txtValorCobrado with ValorCobrado set
        // to 10; the captions of deductions and additions go as well.
        EXPECT_EQ(Texto(*f, "txtCarteira" + s), "");
        EXPECT_EQ(Texto(*f, "txtValorCobrado" + s), "");
        EXPECT_EQ(Texto(*f, "lblOutrasDeducoes" + s), "");
        EXPECT_EQ(Texto(*f, "lblOutrosAcrescimos" + s), "");
    }
    TgbTitulo semAvalista;
    Titulo(semAvalista, "237", [](TgbTitulo& x) { x.Sacado.TipoInscricao = tiPessoaFisica; x.Sacado.NumeroCPFCGC = "12345678901"; });
    auto g = semAvalista.FormularioPreenchido();
    EXPECT_EQ(Texto(*g, "txtSacadoCPFCGC3"), "CPF: 123.456.789-01");
    semAvalista.Sacado.NumeroCPFCGC = "2345678901";
    semAvalista.Sacado.Endereco.SetCEP("1301");
    auto h = semAvalista.FormularioPreenchido();
    EXPECT_EQ(Texto(*h, "txtSacadoCPFCGC"), "CPF:  23.456.789-01");  // a ten-digit CPF: one blank in front
    // A short CEP is filled from the left, unlike the CPF: "1301" becomes "1301 -   ", and four
    // blanks part it from the district.
    EXPECT_EQ(Texto(*h, "txtSacadoCEPBairroCidadeEstado"), "1301 -       CENTRO    CAMPINAS    SP");
    // g was filled before the two changes above. With no guarantor its caption disappears together
    // with the value.
    EXPECT_EQ(Texto(*g, "lblSacadoAvalista"), "");
    EXPECT_EQ(Texto(*g, "txtSacadoAvalistaCPFCGC"), "");
}

// ---- PDF and pictures ---------------------------------------------------------------

std::string Executar(const std::string& cmd) {
    std::string out;
    // Only what the command writes to standard output is kept, and its exit status is not looked
    // at. A tool that fails or is not installed gives an empty or short text, which the checks of
    // the caller then turn down.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

int Paginas(const std::string& pdf) {
    const std::string info = Executar("pdfinfo '" + pdf + "'");
    const size_t p = info.find("Pages:");
    // 6 is the length of "Pages:", and atoi skips the blanks that follow. -1 means that pdfinfo
    // gave no page count, a value no test expects.
    return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
}

std::string PastaArtefatos() {
    const std::string d = std::string(FAT_BINARY_DIR) + "/slip-forms/";
    // Does nothing when the folder already exists, so each caller may ask for the path again.
    std::filesystem::create_directories(d);
    return d;
}

TEST(PdfBoleto, OneA4PagePerSlipPageUnderTheSlipsName) {
    // The file name carries the time to the second, so the clock is held while the PDF is made.
    rtl::FixClock(rtl::EncodeDateTime(2024, 12, 15, 1, 4, 5, 0));
    TgbTitulo t;
    Titulo(t, "341", [](TgbTitulo& x) {
        x.NossoNumero = "123";
        x.NumeroDocumento = "456";
    });
    rtl::TStringList mensagens;
    // An old entry, which GerarPDF must drop: the list has to come back with the slip's
    // instruction alone.
    mensagens.Add("antiga");
    const std::string arquivo = t.GerarPDF("X", "A", mensagens);
    // The clock is let go before the first check, since an ASSERT that fails leaves the test at
    // once and would keep it fixed for the tests that follow.
    rtl::SetClock(nullptr);
    // "Tit", slip number 123, document 456, then day, month, year, hour, minute and second: 15 12
    // 2024 01 04 05.
    EXPECT_EQ(arquivo, rtl::PrivateTempDir() + "Tit12345615122024010405.pdf");
    ASSERT_TRUE(rtl::FileExists(arquivo));
    ASSERT_EQ(mensagens.Count(), 1);
    EXPECT_EQ(mensagens[0], "Não receber após 30 dias do vencimento");
    EXPECT_EQ(Paginas(arquivo), 1);
    EXPECT_NE(Executar("pdfinfo '" + arquivo + "'").find("(A4)"), std::string::npos);
    // All four parts do not fit one page: the compensation slip goes to a second.
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    const std::string dois = t.GerarPDF("", "M", mensagens);
    EXPECT_EQ(Paginas(dois), 2);
    std::filesystem::remove(arquivo);
    std::filesystem::remove(dois);
}

// The foot of the Caixa payer's receipt carries the bank's service numbers,
// on the page itself, with nothing left to fill in.
TEST(PdfBoleto, CaixaReceiptCarriesTheBanksServiceNumbers) {
    TgbTitulo t;
    Titulo(t, "104");
    rtl::TStringList m;
    const std::string pdf = t.GerarPDF("X", "A", m);
    // The final "-" sends the text to standard output, where Executar reads it; -layout keeps
    // words of one line together, so each phrase can be searched whole.
    const std::string texto = Executar("pdftotext -layout '" + pdf + "' -");
    std::filesystem::remove(pdf);
    for (const char* linha : {"SAC CAIXA: 0800 726 0101", "Pessoas com deficiência auditiva ou de fala: 0800 726 2492",
                              "Ouvidoria: 0800 725 7474 - caixa.gov.br"})
        EXPECT_NE(texto.find(linha), std::string::npos) << linha << "\n" << texto;
    // Brackets such as these would be blanks of a model text still waiting to be filled.
    EXPECT_EQ(texto.find("(telefone"), std::string::npos);
    EXPECT_EQ(texto.find("(endereço"), std::string::npos);
}

TEST(PdfBoleto, SamplesKeptWithReadableBarCodeAndQrCode) {
    struct Amostra {
        std::string arquivo, banco;
        std::function<void(TgbTitulo&)> ajuste;
    };
    // The samples vary in form, parts and QR code, and the file name also names the picture made
    // from each PDF.
    const Amostra amostras[] = {
        {"boleto-341-pix", "341",
         [](TgbTitulo& x) {
             x.EmissaoQrCode.Gerar = 1;
             x.QRCodePix.QrCode = Dinamico("pix.exemplo.com.br/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25");
             x.Cedente.LinhaDigitavelRecibPagador = "1";
             x.Cedente.EnderecoCedente = "Rodovia SP-101, km 12 - Campinas/SP";
         }},
        {"boleto-104", "104", {}},
        {"boleto-021", "021", {}},
        {"boleto-399-sem-registro", "399", [](TgbTitulo& x) { x.CobrancaRegistrada = 0; }},
        // All four parts: the compensation slip on a second page.
        {"boleto-237-quatro-partes", "237",
         [](TgbTitulo& x) {
             x.ImprimeComprovanteEntrega = aSim;
             x.ImprimeFichaRegistro = tSim;
             x.SacadoAvalista.Nome = "Cooperativa dos Pecuaristas";
             x.SacadoAvalista.NumeroCPFCGC = "60701190000104";
         }},
    };
    for (const Amostra& a : amostras) {
        SCOPED_TRACE(a.arquivo);
        TgbTitulo t;
        Titulo(t, a.banco, a.ajuste);
        // As the slip generation does: the bar code is read (and bank 021's
        // key set) before the PDF is written.
        t.CodigoBarra();
        rtl::TStringList m;
        const std::string pdf = t.GerarPDF("X", "A", m);
        const std::string destino = PastaArtefatos() + a.arquivo + ".pdf";
        // Overwrites the copy of an earlier run, which would otherwise make copy_file throw.
        std::filesystem::copy_file(pdf, destino, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(pdf);
        // The page with the compensation slip.
        const std::string pagina = std::to_string(Paginas(destino));
        // -singlefile leaves the page number out of the name, so the picture is found below as the
        // sample's name plus ".png". At 200 dots per inch the bars are read as they would be from
        // paper.
        Executar("pdftoppm -r 200 -png -singlefile -f " + pagina + " -l " + pagina + " '" + destino + "' '" +
                 PastaArtefatos() + a.arquivo + "'");
        const std::string lido = Executar("zbarimg -q '" + PastaArtefatos() + a.arquivo + ".png' 2>/dev/null");
        // zbarimg puts the kind of code before the digits. Searching with "I2/5:" requires an
        // interleaved 2 of 5 code, not just the digits somewhere in the output.
        EXPECT_NE(lido.find("I2/5:" + t.CodigoBarra()->Codigo), std::string::npos) << lido;
        if (!t.QRCodePix.QrCode.empty()) {
            EXPECT_NE(lido.find(t.QRCodePix.QrCode), std::string::npos) << lido;
        }
        // No caption runs into its value: no two words of one line of a page overlap.
        const std::string caixas = Executar("pdftotext -bbox '" + destino + "' -");
        // The box of a word in points, x0 and y0 being the upper left corner, followed by its
        // text.
        struct Palavra {
            double x0, y0, x1, y1;
            std::string texto;
        };
        const std::regex palavra(
            R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
        // Coordinates start again on each page, so words of two pages must not be compared. The
        // text is cut at every "<page"; the last piece runs to the end, and npos in proxima then
        // ends the loop.
        for (size_t inicio = caixas.find("<page"); inicio != std::string::npos;) {
            const size_t proxima = caixas.find("<page", inicio + 1);
            const std::string folha = caixas.substr(inicio, proxima == std::string::npos ? proxima : proxima - inicio);
            std::vector<Palavra> palavras;
            for (std::sregex_iterator w(folha.begin(), folha.end(), palavra), fim; w != fim; ++w)
                palavras.push_back(
                    {std::stod((*w)[1]), std::stod((*w)[2]), std::stod((*w)[3]), std::stod((*w)[4]), (*w)[5]});
            for (size_t a = 0; a < palavras.size(); ++a)
                for (size_t b = a + 1; b < palavras.size(); ++b) {
                    const Palavra& p = palavras[a];
                    const Palavra& q = palavras[b];
                    // Words are on one line when their vertical centres are less than 2 points
                    // apart: y 100 to 108 and 101 to 109 give |208 - 210| / 2 = 1. Of those, x 10
                    // to 50 and 48 to 80 overlap, while boxes that only touch do not count.
                    if (std::abs((p.y0 + p.y1) - (q.y0 + q.y1)) / 2 < 2 && p.x0 < q.x1 && q.x0 < p.x1)
                        ADD_FAILURE() << "\"" << p.texto << "\" runs into \"" << q.texto << "\"";
                }
            inicio = proxima;
        }
    }
}

TEST(ImagensBoleto, MonochromePageAndCompensationSlip) {
    TgbTitulo t;
    Titulo(t, "104");  // always drawn on the general form
    auto img = t.ImagemBoleto();
    // An A4 page at 96 dots per inch: 210 by 297 mm make 794 by 1123 pixels.
    EXPECT_EQ(img->Picture.Width, 794);
    EXPECT_EQ(img->Picture.Height, 1123);
    auto ficha = t.ImagemFichaCompensacao();
    EXPECT_EQ(ficha->Picture.Width, 794);
    // The slip keeps the page's width and takes what lies below row 719, 404 rows.
    EXPECT_EQ(ficha->Picture.Height, 1123 - 719);
}

TEST(ModuloHsbc, SumsDecimalTexts) {
    TgbTitulo t;
    // The texts use the decimal comma: 1.5 + 2 + 3.25 = 6.75, given back in the same form.
    EXPECT_EQ(t.ModuloHsbc("1,5", "2", "3,25"), "6,75");
    // An empty term is an error and does not count as zero; which message it gives is left open.
    EXPECT_NE(Mensagem([&] { t.ModuloHsbc("1,5", "", "3,25"); }), "(no error)");
}

}  // namespace
