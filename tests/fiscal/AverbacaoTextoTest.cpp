// The insurer's endorsement keeps the CT-e's text: what the insurer reads
// from the request is what was sent, and the answer's text reads as written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SeguradoraTeste.h"
#include "averbacao/Averbacao.h"
#include "fiscal/U_AverbacaoSeguro.h"
#include "fiscal/U_AverbacaoSeguroATM.h"

namespace {

using namespace U_AverbacaoSeguro;

TEST(AverbacaoTexto, TheInsurerReadsTheCTeAsSent) {
    auto& seguradora = fiscaltest::Seguradora();
    // Latin-1 letters and signs beyond Latin-1 (a dash, the euro).
    const std::string cte =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">"
        "<infCte Id=\"CTe35260312345678000190570010000009991000009990\" versao=\"4.00\"><ide><nCT>999</nCT>"
        "<serie>1</serie><xMunIni>São Paulo</xMunIni><xMunFim>Chapecó</xMunFim></ide>"
        "<emit><CNPJ>12345678000190</CNPJ><xNome>Frigorífico Ação Ltda</xNome></emit>"
        "<compl><xObs>Carga refrigerada – 2 °C; seguro 10 €</xObs></compl></infCte></CTe>";
    const size_t antes = seguradora.Documentos().size();
    auto servico = U_AverbacaoSeguroATM::GetATMWebSvrPortType(false, "", nullptr);
    const TXMLAverbacao r = lerRetornoAverbacao(servico->averbaCTe20("frigo", "segredo-atm", "ATM77", cte));
    const auto documentos = seguradora.Documentos();
    ASSERT_EQ(documentos.size(), antes + 1);
    EXPECT_EQ(documentos.back(), cte);
    EXPECT_EQ(r.tipoRetorno, trAverbado) << r.XML;
    EXPECT_EQ(r.NumDoc, "999") << r.XML;
}

// An installation without the insurer's host hears so in its own words; the
// program's first reading of the setting is the one kept, so a fresh
// process reads it unset.
TEST(AverbacaoEndereco, WithoutTheInsurersHostNothingIsSentAndTheErrorSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::unsetenv("FAT_AVERBACAO_ENDERECO");
            std::string mensagem;
            try {
                U_AverbacaoSeguroATM::GetATMWebSvrPortType(false, "", nullptr);
            } catch (const std::exception& e) {
                mensagem = e.what();
            }
            std::fprintf(stderr, "%s\n", mensagem.c_str());
            std::exit(mensagem == "Endereço do serviço de averbação do seguro não configurado (FAT_AVERBACAO_ENDERECO "
                                  "ou Endereco da seção AverbacaoSeguro do Faturamento.ini)"
                          ? 0
                          : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LerRetornoAverbacao, TheAnswerIsReadAsTheTextItIsWhateverItsDeclarationSays) {
    // The answer reaches the reader decoded; a declaration it kept from the
    // insurer's bytes names an encoding that no longer applies.
    const std::string corpo =
        "<Response><ERRO><NUMDOC>7</NUMDOC><ERRODETALHE><CODIGO>002</CODIGO><VALORESPERADO>Município</VALORESPERADO>"
        "<DESCCOMPLETA>Não averbado – CT-e inválido</DESCCOMPLETA></ERRODETALHE></ERRO></Response>";
    for (const std::string declaracao : {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""}) {
        const TXMLAverbacao r = lerRetornoAverbacao(declaracao + corpo);
        EXPECT_EQ(r.tipoRetorno, trErroAverbacao) << declaracao;
        EXPECT_EQ(r.DescCompletaErro, "Não averbado – CT-e inválido") << declaracao;
        EXPECT_EQ(r.ValorEsperado, "Município") << declaracao;
        EXPECT_EQ(r.XML, declaracao + corpo);
    }
}

}  // namespace
