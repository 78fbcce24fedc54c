// The slip model: defaults, the bank code, copies, the slip list and the
// lookup of bank rules with its messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Apoio.h"
#include "finance/slips/gbCob.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

namespace {

// A rule class that publishes only the bank name.
class TgbBancoSoNome : public RegraBanco {
public:
    std::string GetNomeBanco() override { return "SO NOME"; }
};

}  // namespace

TEST(ModeloBoleto, DefaultsOfANewSlipAndCollection) {
    TgbTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.ValorDocumento, 0);
    EXPECT_EQ(double(t.DataVencimento), 0.0);
    EXPECT_EQ(t.Instrucoes.Count(), 0);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.EmissaoQrCode.Gerar, 0);
    TgbCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.Titulos().Count(), 0);
    // The order of the values is stored and compared: spot-check the last ones.
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(toRetornoDebitoTarifas), 68);
}

TEST(ModeloBoleto, BankCodeDigitAndName) {
    struct Caso {
        const char* escrito;
        const char* codigo;
        const char* digito;
    };
    const Caso casos[] = {
        {"000", "", ""},     {"0", "", ""},      {"", "", ""},          {"1", "001", "9"},
        {"237", "237", "2"}, {"41", "041", "8"}, {" 341 ", "341", "7"}, {"12345", "345", "0"},
    };
    for (const Caso& c : casos) {
        TgbBanco b;
        b.SetCodigo(c.escrito);
        EXPECT_EQ(b.Codigo(), c.codigo) << c.escrito;
        EXPECT_EQ(b.Digito(), c.digito) << c.escrito;
    }
    TgbBanco b;
    EXPECT_EQ(Mensagem([&] { b.Nome(); }), "O banco 000 não está disponível");
    b.SetCodigo("41");
    EXPECT_EQ(Mensagem([&] { b.Nome(); }), "O banco 041 não está disponível");
    b.SetCodigo("229");
    EXPECT_EQ(Mensagem([&] { b.Nome(); }), "O banco 229 não está disponível");
    b.SetCodigo("341");
    EXPECT_EQ(b.Nome(), "Banco Itaú S.A.");
}

TEST(ModeloBoleto, StateAndPostalCodeAreCut) {
    TgbEndereco e;
    e.SetEstado("SPX");
    e.SetCEP("131010001");
    EXPECT_EQ(e.Estado(), "SP");
    EXPECT_EQ(e.CEP(), "13101000");
    e.SetEstado("ÇÃO");
    EXPECT_EQ(e.Estado(), "ÇÃ");
}

TEST(ModeloBoleto, AddStoresACopyOfTheListedProperties) {
    TgbTitulo t;
    t.TipoOcorrencia = toRemessaBaixar;
    t.OcorrenciaOriginal = "06";
    t.MotivoRejeicaoComando = "A1";
    t.LocalPagamento = "EM QUALQUER BANCO";
    t.SeuNumero = "SEU";
    t.NossoNumero = "123";
    t.NumeroDocumento = "NF 1";
    t.Carteira = "109";
    t.AceiteDocumento = adSim;
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataVencimento = rtl::EncodeDate(2025, 3, 1);
    t.DataBaixa = rtl::EncodeDate(2025, 6, 1);
    t.ValorDocumento = 150.25;
    t.ValorMoraJuros = 0.5;
    t.ValorOutrosCreditos = 1;
    t.ValorCobrado = 151;
    t.DescontoAbatimento = 2;
    t.Instrucoes.Add("NÃO RECEBER APÓS O VENCIMENTO");
    t.EmissaoBoleto = ebBancoEmite;
    t.Parcela = "002";
    t.TipoIdentificadorBoleto = 7;
    t.CobrancaRegistrada = 0;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataJuliana = "0605";
    t.ChaveASBACE = "CHAVE";
    t.TipoImpressaoBoleto = 2;
    t.EmissaoQrCode.Gerar = 1;
    t.QRCodePix.QrCode = "000201";
    t.Cedente.Nome = "FRIGORÍFICO";
    t.Cedente.CodigoCedente = "123";
    t.Cedente.Cedente7posicoes = true;
    t.Cedente.IdentificacaoEmpresa = "ID";
    t.Cedente.CodigoEmpresaBanco = "EMP";
    t.Cedente.Endereco.SetEstado("SP");
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    t.Cedente.ContaBancaria.CIP = "130";
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "12345678000195";
    t.SacadoAvalista.Nome = "AVALISTA";

    TgbTituloList lista;
    EXPECT_EQ(lista.Add(t), 0);
    t.NossoNumero = "999";
    t.Instrucoes.Clear();
    t.Cedente.ContaBancaria.NumeroConta = "99999";
    const TgbTitulo& c = *lista.Items(0);
    ASSERT_NE(&c, &t);
    EXPECT_EQ(c.Owner(), nullptr);
    EXPECT_EQ(c.TipoOcorrencia, toRemessaBaixar);
    EXPECT_EQ(c.OcorrenciaOriginal, "06");
    EXPECT_EQ(c.MotivoRejeicaoComando, "A1");
    EXPECT_EQ(c.LocalPagamento, "EM QUALQUER BANCO");
    EXPECT_EQ(c.SeuNumero, "SEU");
    EXPECT_EQ(c.NossoNumero, "123");
    EXPECT_EQ(c.NumeroDocumento, "NF 1");
    EXPECT_EQ(c.Carteira, "109");
    EXPECT_EQ(c.AceiteDocumento, adSim);
    EXPECT_EQ(c.ImprimeComprovanteEntrega, aSim);
    EXPECT_EQ(c.ImprimeFichaRegistro, tSim);
    EXPECT_EQ(c.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(double(c.DataVencimento), double(rtl::EncodeDate(2025, 3, 1)));
    EXPECT_EQ(double(c.DataBaixa), double(rtl::EncodeDate(2025, 6, 1)));
    EXPECT_EQ(c.ValorDocumento, rtl::Currency(150.25));
    EXPECT_EQ(c.ValorMoraJuros, rtl::Currency(0.5));
    EXPECT_EQ(c.ValorOutrosCreditos, 1);
    EXPECT_EQ(c.ValorCobrado, 151);
    EXPECT_EQ(c.DescontoAbatimento, 2);
    ASSERT_EQ(c.Instrucoes.Count(), 1);
    EXPECT_EQ(c.Instrucoes[0], "NÃO RECEBER APÓS O VENCIMENTO");
    EXPECT_EQ(c.EmissaoBoleto, ebBancoEmite);
    EXPECT_EQ(c.Parcela, "002");
    EXPECT_EQ(c.TipoIdentificadorBoleto, 7);
    EXPECT_EQ(c.CobrancaRegistrada, 0);
    EXPECT_EQ(c.GeraObsevacaoPadraoVariaveis, 1);
    // What the copy leaves out.
    EXPECT_EQ(c.DataJuliana, "");
    EXPECT_EQ(c.ChaveASBACE, "");
    EXPECT_EQ(c.TipoImpressaoBoleto, 0);
    EXPECT_EQ(c.EmissaoQrCode.Gerar, 0);
    EXPECT_EQ(c.QRCodePix.QrCode, "");
    // The people and the account, by their own copies.
    EXPECT_EQ(c.Cedente.Nome, "FRIGORÍFICO");
    EXPECT_EQ(c.Cedente.CodigoCedente, "123");
    EXPECT_TRUE(c.Cedente.Cedente7posicoes);
    EXPECT_EQ(c.Cedente.IdentificacaoEmpresa, "");
    EXPECT_EQ(c.Cedente.CodigoEmpresaBanco, "");
    EXPECT_EQ(c.Cedente.Endereco.Estado(), "SP");
    EXPECT_EQ(c.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(c.Cedente.ContaBancaria.NumeroConta, "12345");
    EXPECT_EQ(c.Cedente.ContaBancaria.BancoCorrespondente, "");
    EXPECT_EQ(c.Cedente.ContaBancaria.CIP, "");
    EXPECT_EQ(c.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(c.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(c.Sacado.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(c.SacadoAvalista.Nome, "AVALISTA");
}

TEST(ModeloBoleto, TitleListOwnsItsSlips) {
    TgbTituloList lista;
    TgbTitulo modelo;
    modelo.NossoNumero = "1";
    lista.Add(modelo);
    auto* inserido = new TgbTitulo(nullptr);
    inserido->NossoNumero = "2";
    lista.Insert(0, inserido);
    EXPECT_EQ(lista.Items(0), inserido);
    EXPECT_EQ(lista.IndexOf(inserido), 0);
    EXPECT_EQ(lista.IndexOf(&modelo), -1);
    EXPECT_EQ(lista.Items(1)->NossoNumero, "1");
    EXPECT_THROW(lista.Items(2), rtl::EListError);
    EXPECT_THROW(lista.Items(-1), rtl::EListError);
    EXPECT_EQ(lista.FindInstanceOf("TgbTitulo"), 0);
    EXPECT_EQ(lista.FindInstanceOf("TgbTitulo", true, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf("TgbTitulo", true, 2), -1);
    EXPECT_EQ(lista.FindInstanceOf("TComponent", true), -1);
    EXPECT_EQ(lista.FindInstanceOf("TComponent", false), 0);
    auto* outro = new TgbTitulo(nullptr);
    lista.SetItems(1, outro);  // frees the copy it replaces
    EXPECT_EQ(lista.Items(1), outro);
    EXPECT_EQ(lista.Remove(inserido), 0);
    EXPECT_EQ(lista.Remove(inserido), -1);
    EXPECT_EQ(lista.Count(), 1);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST(ModeloBoleto, RuleLookupMessagesWithTheSlipsBankText) {
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("041");
    EXPECT_EQ(Mensagem([&] { t.DigitoNossoNumero(); }), "Os boletos para o banco 041 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), "Os boletos para o banco 041 não estão disponíveis");
    t.Cedente.ContaBancaria.Banco.SetCodigo("");
    EXPECT_EQ(Mensagem([&] { t.DigitoNossoNumero(); }), "Os boletos para o banco 000 não estão disponíveis");

    // A class that publishes only its name: the second message of each operation.
    gbCob::RegistroBancos().Registrar("TgbBanco990", [] { return std::unique_ptr<RegraBanco>(new TgbBancoSoNome); });
    t.Cedente.ContaBancaria.Banco.SetCodigo("990");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), "SO NOME");
    EXPECT_EQ(Mensagem([&] { t.DigitoNossoNumero(); }),
              "O cálculo do dígito do nosso número para o banco 990 não está disponível");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "A geração de código de barras para títulos do banco 990 não está disponível");
    gbCob::RegistroBancos().Registrar("TgbBanco991", [] { return std::unique_ptr<RegraBanco>(new RegraBanco); });
    t.Cedente.ContaBancaria.Banco.SetCodigo("991");
    EXPECT_EQ(Mensagem([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), "O nome do banco 991 não está disponível");
}
