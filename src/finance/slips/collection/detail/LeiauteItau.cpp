#include "finance/slips/collection/detail/LeiauteItau.h"

#include "finance/slips/collection/detail/Cnab.h"
#include "rtl/Strings.h"

namespace cnab {

namespace {

constexpr CodigoDe<TTipoOcorrencia> kOcorrencias[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},          {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

constexpr CodigoDe<TEspecieDocumento> kEspecies[] = {
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edMensalidadeEscolar, "04"},
    {edRecibo, "05"},
    {edContrato, "06"},
    {edCosseguros, "07"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"},
    {edNotaDebito, "13"},
};

constexpr ValorDe<TTipoOcorrencia> kOcorrenciasRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {16, toRetornoComandoRecusado},
    {17, toRetornoComandoRecusado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {32, toRetornoProtestado},
    {34, toRetornoDespesasProtesto},
    {45, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto},
    {46, toRetornoDespesasSustacaoProtesto},
    {26, toRetornoDebitoTarifas},
    {27, toRetornoDebitoTarifas},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas},
    {30, toRetornoDebitoTarifas},
    {33, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas},
    {37, toRetornoDebitoTarifas},
    {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas},
    {40, toRetornoDebitoTarifas},
    {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas},
    {43, toRetornoDebitoTarifas},
    {44, toRetornoDebitoTarifas},
    {48, toRetornoDebitoTarifas},
    {51, toRetornoDebitoTarifas},
    {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas},
    {54, toRetornoDebitoTarifas},
    {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas},
};

constexpr ValorDe<TEspecieDocumento> kEspeciesRetorno[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria},  {3, edNotaSeguro},
    {4, edMensalidadeEscolar}, {5, edRecibo},           {6, edContrato},
    {7, edCosseguros},         {8, edDuplicataServico}, {9, edLetraCambio},
    {13, edNotaDebito},
};

std::string CodigoEspecie(TEspecieDocumento e) {
    const char* codigo = Procura(kEspecies, e);
    return codigo ? codigo : "99";
}

std::string Cabecalho(const TgbCobranca& c) {
    const TgbTitulo& t = *c.Titulos().Items(0);
    const TgbContaBancaria& conta = Conta(t);
    return "01REMESSA01" + X("COBRANCA", 15) + N9(conta.CodigoAgencia, 4) + "00" + N9(conta.NumeroConta, 5) +
           X(conta.DigitoConta, 1) + Brancos(8) + X(t.Cedente.Nome, 30) + CodigoBanco(t) + X(conta.Banco.Nome(), 15) +
           D6(c.DataArquivo) + Brancos(294) + "000001";
}

std::string Detalhe(const TgbTitulo& t, int sequencia) {
    const TgbContaBancaria& conta = Conta(t);
    const TgbEndereco& e = t.Sacado.Endereco;
    const std::string desconto = double(t.DataDesconto) == 0 ? "000000" : D6(t.DataDesconto);
    return "1" + N9(Inscricao400(t.Cedente.TipoInscricao), 2) + N9(t.Cedente.NumeroCPFCGC, 14) +
           N9(conta.CodigoAgencia, 4) + "00" + N9(conta.NumeroConta, 5) + X(conta.DigitoConta, 1) + Brancos(8) +
           X(t.SeuNumero, 25) + N9(t.NossoNumero, 8) + Zeros(13) + N9(t.Carteira, 3) + Brancos(21) + "I" +
           CodigoOcorrencia(kOcorrencias, t) + X(t.NumeroDocumento, 10) + D6(t.DataVencimento) +
           V(t.ValorDocumento, 13) + CodigoBanco(t) + "00000" + CodigoEspecie(t.EspecieDocumento) +
           (t.AceiteDocumento == adSim ? "A" : "N") + D6(t.DataDocumento) + Brancos(4) + V(t.ValorMoraJuros, 13) +
           desconto + V(t.ValorDesconto, 13) + V(t.ValorIOF, 13) + V(t.ValorAbatimento, 13) +
           N9(Inscricao400(t.Sacado.TipoInscricao), 2) + N9(t.Sacado.NumeroCPFCGC, 14) + X(t.Sacado.Nome, 30) +
           Brancos(10) + X(EnderecoSacado(t), 40) + X(e.Bairro, 12) + N9Esquerda(e.CEP(), 8) + X(e.Cidade, 15) +
           XDireita(e.Estado(), 2) + Brancos(43) + N9(rtl::IntToStr(sequencia), 6);
}

}  // namespace

bool GerarRemessaItau(TgbCobranca& ACobranca, rtl::TStringList& Remessa, std::string_view Codigo,
                      std::string_view Nome) {
    return GerarRemessa400(ACobranca, Remessa, Codigo, Nome, Cabecalho, Detalhe);
}

bool LerRetornoItau(TgbCobranca& ACobranca, const rtl::TStringList& Retorno, std::string_view Codigo,
                    std::string_view Nome) {
    return LerRetorno400(
        ACobranca, Retorno, Codigo, Nome, "", 109, 113, [](TgbTitulo& titulo, const std::string& linha) {
            TgbCedente& cedente = titulo.Cedente;
            TgbContaBancaria& conta = cedente.ContaBancaria;
            cedente.TipoInscricao = LeInscricao(Campo(linha, 2, 3), "01", "02");
            cedente.NumeroCPFCGC = Campo(linha, 4, 17);
            conta.CodigoAgencia = Campo(linha, 18, 21);
            conta.NumeroConta = Campo(linha, 24, 28);
            cedente.CodigoCedente = conta.NumeroConta;
            conta.DigitoConta = Campo(linha, 29, 29);
            cedente.DigitoCodigoCedente = conta.DigitoConta;
            titulo.SeuNumero = Campo(linha, 38, 62);
            titulo.NossoNumero = Campo(linha, 63, 70);
            titulo.Carteira = Campo(linha, 83, 85);
            titulo.TipoOcorrencia =
                Le(kOcorrenciasRetorno, Inteiro(Campo(linha, 109, 110)), toRetornoOutrasOcorrencias);
            // A blank kind is one of the others; any other text that is not a
            // number is a damaged file, not "other".
            const std::string especie = Campo(linha, 174, 175);
            titulo.EspecieDocumento =
                rtl::Trim(especie).empty() ? edOutros : Le(kEspeciesRetorno, Inteiro(especie), edOutros);
            LeValores400(titulo, linha);
            titulo.DataCredito = Data6(Campo(linha, 296, 301));
            titulo.Sacado.Nome = Campo(linha, 325, 354);
            titulo.Sacado.TipoInscricao = tiOutro;
        });
}

}  // namespace cnab
