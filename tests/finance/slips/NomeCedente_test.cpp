// The beneficiary's name in every part of every form, by correspondent bank,
// and the amounts of the generated instruction lines.
#include <gtest/gtest.h>

#include <string>

#include "finance/slips/detail/FormBoleto.h"
#include "finance/slips/gbCob.h"
#include "rtl/DateTime.h"

namespace {

const std::string kNome = "FRIGORÍFICO BOI GORDO LTDA";
const std::string kCnpj = kNome + "      CNPJ: 60701190000104";
const std::string kDaycoval = kNome + " / BANCO DAYCOVAL S.A";

// A slip of the bank that its rules accept, with all four parts printed.
void Titulo(TgbTitulo& t, const std::string& banco, int registrada, const std::string& correspondente) {
    auto& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.BancoCorrespondente = correspondente;
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = "67890";
    c.DigitoConta = "1";
    c.PostoAgencia = "02";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.Nome = "Frigorífico Boi Gordo Ltda";
    t.Cedente.RazaoSocial = "Frigorífico Boi Gordo Ltda";
    t.Cedente.NumeroCPFCGC = "60701190000104";
    t.CobrancaRegistrada = registrada;
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.NumeroDocumento = "NF4512-1";
    t.DataDocumento = rtl::EncodeDate(2025, 4, 28);
    t.DataVencimento = rtl::EncodeDate(2025, 5, 10);
    t.ValorDocumento = 1234.56;
    t.Sacado.Nome = "Açougue Boa Carne";
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "11222333000181";
    t.Sacado.Endereco.SetCEP("13010000");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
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
    }
}

TEST(NomeCedente, EveryFormPartAndCorrespondent) {
    struct Caso {
        std::string banco;
        int registrada;
        std::string correspondente;
        std::string nomes[4];  // delivery receipt, payer's receipt, registration, compensation
    };
    const Caso casos[] = {
        {"237", 1, "", {kNome, kNome, kNome, kNome}},
        {"237", 1, "637", {kNome, kCnpj, kCnpj, kCnpj}},
        {"237", 1, "707", {kDaycoval, kDaycoval, kDaycoval, kDaycoval}},
        {"104", 1, "", {kNome, kNome, kNome, kNome}},
        {"104", 1, "637", {kNome, kCnpj, kCnpj, kCnpj}},
        {"104", 1, "707", {kDaycoval, kDaycoval, kDaycoval, kDaycoval}},
        // Banestes prints the bare name but on the registration slip.
        {"021", 1, "", {kNome, kNome, kNome, kNome}},
        {"021", 1, "637", {kNome, kNome, kCnpj, kNome}},
        {"021", 1, "707", {kNome, kNome, kDaycoval, kNome}},
        // The unregistered form carries the tax number without a correspondent too.
        {"399", 0, "", {kNome, kCnpj, kCnpj, kCnpj}},
        {"399", 0, "637", {kNome, kCnpj, kCnpj, kCnpj}},
        {"399", 0, "707", {kDaycoval, kDaycoval, kDaycoval, kDaycoval}},
    };
    const char* partes[] = {"Entrega", "", "2", "3"};
    for (const Caso& c : casos) {
        TgbTitulo t;
        Titulo(t, c.banco, c.registrada, c.correspondente);
        auto f = t.FormularioPreenchido();
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(f->Rotulo(std::string("txtNomeCedente") + partes[p])->Caption(), c.nomes[p])
                << c.banco << "/" << c.correspondente << " part " << partes[p];
    }
    // Correspondent 637 without a tax number: the name alone.
    TgbTitulo t;
    Titulo(t, "237", 1, "637");
    t.Cedente.NumeroCPFCGC = "";
    auto f = t.FormularioPreenchido();
    for (const char* s : partes) EXPECT_EQ(f->Rotulo(std::string("txtNomeCedente") + s)->Caption(), kNome) << s;
}

TEST(InstrucoesGeradas, AmountsUnderTheCurrencyMask) {
    struct Caso {
        double valor;
        std::string quantia;
    };
    const Caso casos[] = {{1234.56, "R$ 1.234,56"}, {150, "R$ 150,00"}, {0.5, "R$ 0,50"}, {-5, "-R$ 5,00"}};
    for (const Caso& c : casos) {
        TgbTitulo t;
        Titulo(t, "237", 1, "");
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.ValorAbatimento = c.valor;
        t.ValorDesconto = c.valor;
        t.ValorMoraJuros = c.valor;
        auto f = t.FormularioPreenchido();
        const auto& l = f->Memo("txtInstrucoes")->Lines;
        ASSERT_EQ(l.Count(), 3) << c.valor;
        EXPECT_EQ(l[0], "Conceder abatimento de " + c.quantia + " para pagamento até 10/05/2025");
        EXPECT_EQ(l[1], "Conceder desconto de " + c.quantia);
        EXPECT_EQ(l[2], "Cobrar juros de " + c.quantia + " por dia de atraso");
    }
}

}  // namespace
