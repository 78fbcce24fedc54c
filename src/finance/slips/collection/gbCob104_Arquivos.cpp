// Caixa's collection files: CNAB 400 and CNAB 240 remittances and returns.
#include "finance/slips/collection/detail/Cnab.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/gbCob104.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

using namespace cnab;

namespace {

constexpr std::string_view kCodigo = "104";
constexpr std::string_view kNome = "Caixa Econ. Federal";

// ---- CNAB 400 ------------------------------------------------------------------

constexpr ValorDe<TTipoOcorrencia> kOcorrenciasRetorno400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {23, toRetornoBaixado},
    {24, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados},
    {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados},
    {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados},
    {30, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidado},
    {25, toRetornoProtestado},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {31, toRetornoDebitoTarifas},
    {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

std::string Cabecalho400(const TgbCobranca& c) {
    const TgbTitulo& t = *c.Titulos().Items(0);
    const TgbContaBancaria& conta = Conta(t);
    return "01REMESSA01" + X("COBRANCA", 15) + N9(conta.CodigoAgencia, 4) + N9(conta.NumeroConta, 11) +
           X(conta.DigitoConta, 1) + Brancos(4) + X(t.Cedente.Nome, 30) + CodigoBanco(t) + X("C ECON FEDERAL", 15) +
           D6(c.DataArquivo) + Brancos(289) + N9(rtl::IntToStr(c.NumeroArquivo), 5) + "000001";
}

// The layout registers titles and nothing else: a title with any other
// occurrence is refused.
constexpr CodigoDe<TTipoOcorrencia> kOcorrencias400[] = {{toRemessaRegistrar, "01"}};

// Kind, acceptance, interest, discount, IOF and rebate are not taken from
// the title: this layout writes the same fixed values for every slip.
std::string Detalhe400(const TgbTitulo& t, int sequencia) {
    const std::string ocorrencia = CodigoOcorrencia(kOcorrencias400, t);
    const TgbContaBancaria& conta = Conta(t);
    const TgbEndereco& e = t.Sacado.Endereco;
    return "1" + N9(Inscricao400(t.Cedente.TipoInscricao), 2) + N9(t.Cedente.NumeroCPFCGC, 14) +
           N9(conta.CodigoAgencia, 4) + N9(conta.NumeroConta, 11) + X(conta.DigitoConta, 1) + Brancos(2) + "00" +
           X(t.SeuNumero, 25) + NossoNumero(t, 10) + N9(t.DigitoNossoNumero(), 1) + Brancos(3) +
           X(t.Instrucoes.Text(), 30) + N9(t.Carteira, 2) + ocorrencia + X(t.SeuNumero, 10) + D6(t.DataVencimento) +
           V(t.ValorDocumento, 13) + CodigoBanco(t) + "00000" + "09" + "N" + D6(t.DataDocumento) + Brancos(4) +
           Zeros(13) + Zeros(6) + Zeros(13) + Zeros(13) + Zeros(13) + N9(Inscricao400(t.Sacado.TipoInscricao), 2) +
           N9(t.Sacado.NumeroCPFCGC, 14) + X(t.Sacado.Nome, 40) + X(EnderecoSacado(t), 40) + X(e.Bairro, 12) +
           N9Esquerda(e.CEP(), 8) + X(e.Cidade, 15) + XDireita(e.Estado(), 2) + Zeros(6) + Zeros(10) + Brancos(22) +
           "00" + "00" + "1" + N9(rtl::IntToStr(sequencia), 6);
}

// ---- CNAB 240 ------------------------------------------------------------------

std::string Inscricao240(TTipoInscricao t) { return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : "3"; }

// The account's check digit: modulo 11 over agency 9(5) and account 9(12).
std::string DigitoAgenciaConta(const TgbContaBancaria& conta) {
    return gbCob::Modulo11(N9(conta.CodigoAgencia, 5) + N9(conta.NumeroConta, 12), 9, false);
}

// Agency, its digit, account, its digit and the check digit of both.
std::string ContaCorrente240(const TgbContaBancaria& conta) {
    return N9(conta.CodigoAgencia, 5) + N9(conta.DigitoAgencia, 1) + N9(conta.NumeroConta, 12) +
           N9(conta.DigitoConta, 1) + DigitoAgenciaConta(conta);
}

constexpr CodigoDe<TTipoOcorrencia> kOcorrencias240[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

constexpr CodigoDe<TEspecieDocumento> kEspecies240[] = {
    {edCheque, "01"},
    {edDuplicataMercantil, "02"},
    {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"},
    {edDuplicataServicoIndicacao, "05"},
    {edDuplicataRural, "06"},
    {edLetraCambio, "07"},
    {edNotaCreditoComercial, "08"},
    {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"},
    {edNotaCreditoRural, "11"},
    {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"},
    {edTriplicataMercantil, "14"},
    {edTriplicataServico, "15"},
    {edNotaSeguro, "16"},
    {edRecibo, "17"},
    {edFatura, "18"},
    {edNotaDebito, "19"},
    {edApoliceSeguro, "20"},
    {edMensalidadeEscolar, "21"},
    {edParcelaConsorcio, "22"},
};

std::string CodigoEspecie240(TEspecieDocumento e) {
    const char* codigo = Procura(kEspecies240, e);
    return codigo ? codigo : "99";
}

constexpr CodigoDe<TEmissaoBoleto> kEmissoes[] = {
    {ebBancoEmite, "11"}, {ebClienteEmite, "22"}, {ebBancoReemite, "41"}, {ebBancoNaoReemite, "52"}};

constexpr ValorDe<TTipoOcorrencia> kOcorrenciasRetorno240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {30, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {17, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoProtestado},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, toRetornoDebitoTarifas},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

std::string CabecalhoArquivo240(const TgbCobranca& c) {
    const TgbTitulo& t = *c.Titulos().Items(0);
    return "104" + std::string("0000") + "0" + Brancos(9) + Inscricao240(t.Cedente.TipoInscricao) +
           N9(t.Cedente.NumeroCPFCGC, 14) + N9(t.Cedente.CodigoCedente, 16) + Brancos(4) + ContaCorrente240(Conta(t)) +
           X(t.Cedente.Nome, 30) + X("CAIXA ECONOMICA FEDERAL", 30) + Brancos(10) + "1" + D8(c.DataArquivo) +
           T6(c.DataArquivo) + N9(rtl::IntToStr(c.NumeroArquivo), 6) + "030" + "00000" + Brancos(20) +
           X(c.TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : "", 20) + Brancos(29);
}

std::string CabecalhoLote240(const TgbCobranca& c) {
    const TgbTitulo& t = *c.Titulos().Items(0);
    return "104" + std::string("0001") + "1" + "R" + "01" + "00" + "020" + " " + Inscricao240(t.Cedente.TipoInscricao) +
           N9(t.Cedente.NumeroCPFCGC, 15) + N9(t.Cedente.CodigoCedente, 16) + Brancos(4) + ContaCorrente240(Conta(t)) +
           X(t.Cedente.Nome, 30) + Brancos(40) + Brancos(40) + N9(rtl::IntToStr(c.NumeroArquivo), 8) +
           D8(c.DataArquivo) + Brancos(8) + Brancos(33);
}

// A date, or zeros, in segment P's interest and discount fields.
std::string DataSeValor(rtl::Currency valor, rtl::TDateTime data) {
    return valor > 0 && double(data) != 0 ? D8(data) : Zeros(8);
}
std::string ValorSePositivo(rtl::Currency valor) { return valor > 0 ? V(valor, 15) : Zeros(15); }

// Protest or write-off after the due date: "1" and the whole days between;
// else the other code and zeros. Days the field cannot hold refuse the
// title, as their last digits would have the bank act far earlier.
std::string Prazo(const TgbTitulo& t, rtl::TDateTime data, const char* semPrazo, int largura, const char* nome) {
    if (data <= t.DataVencimento) return semPrazo + Zeros(largura);
    const int64_t dias = rtl::Trunc(data - t.DataVencimento);
    int maximo = 1;
    for (int i = 0; i < largura; ++i) maximo *= 10;
    if (dias >= maximo) PrazoInvalido(t, nome, dias, maximo - 1);
    return "1" + N9(rtl::IntToStr(dias), largura);
}

std::string SegmentoP(const TgbTitulo& t, int registro, const std::string& ocorrencia) {
    return "104" + std::string("0001") + "3" + N9(rtl::IntToStr(registro), 5) + "P" + " " + ocorrencia +
           ContaCorrente240(Conta(t)) + Brancos(9) + NossoNumero(t, 11) + "1" + "1" + "1" +
           Procura(kEmissoes, t.EmissaoBoleto) + N9(t.SeuNumero, 11) + Brancos(4) + D8(t.DataVencimento) +
           V(t.ValorDocumento, 15) + "00000" + " " + CodigoEspecie240(t.EspecieDocumento) +
           (t.AceiteDocumento == adSim ? "A" : "N") + D8(t.DataDocumento) + (t.ValorMoraJuros > 0 ? "1" : "4") +
           DataSeValor(t.ValorMoraJuros, t.DataMoraJuros) + ValorSePositivo(t.ValorMoraJuros) +
           (t.ValorDesconto > 0 ? "1" : "0") + DataSeValor(t.ValorDesconto, t.DataDesconto) +
           ValorSePositivo(t.ValorDesconto) + V(t.ValorIOF, 15) + V(t.ValorAbatimento, 15) + X(t.SeuNumero, 25) +
           Prazo(t, t.DataProtesto, "3", 2, "Prazo de protesto") + Prazo(t, t.DataBaixa, "2", 3, "Prazo de baixa") +
           "09" + Brancos(10) + Brancos(1);
}

std::string SegmentoQ(const TgbTitulo& t, int registro, const std::string& ocorrencia) {
    const TgbEndereco& e = t.Sacado.Endereco;
    const TTipoInscricao tipo = t.Sacado.TipoInscricao;
    return "104" + std::string("0001") + "3" + N9(rtl::IntToStr(registro), 5) + "Q" + " " + ocorrencia +
           (tipo == tiPessoaFisica     ? "1"
            : tipo == tiPessoaJuridica ? "2"
                                       : "9") +
           N9(t.Sacado.NumeroCPFCGC, 15) + X(t.Sacado.Nome, 40) + X(EnderecoSacado(t), 40) + X(e.Bairro, 15) +
           N9Esquerda(e.CEP(), 8) + X(e.Cidade, 15) + XDireita(e.Estado(), 2) + "0" + Zeros(15) + Brancos(40) +
           Brancos(3) + Brancos(20) + Brancos(8);
}

[[noreturn]] void TituloNaoECaixa(const TgbTitulo& t) {
    throw rtl::Exception(rtl::Format("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                                     {rtl::Variant(t.NossoNumero), rtl::Variant(kCodigo), rtl::Variant(kNome)}));
}

}  // namespace

bool TgbBanco104::GerarRemessa(TgbCobranca& ACobranca, rtl::TStringList& Remessa) {
    switch (ACobranca.LayoutArquivo) {
        case laCNAB240:
            return GerarRemessaCNAB240(ACobranca, Remessa);
        case laCNAB400:
            return GerarRemessaCNAB400(ACobranca, Remessa);
        default:
            return false;
    }
}

bool TgbBanco104::LerRetorno(TgbCobranca& ACobranca, const rtl::TStringList& Retorno) {
    ACobranca.Titulos().Clear();
    if (Retorno.Count() == 0) RetornoVazio();
    switch (rtl::Length(Retorno[0])) {
        case 240:
            ACobranca.LayoutArquivo = laCNAB240;
            return LerRetornoCNAB240(ACobranca, Retorno);
        case 400:
            ACobranca.LayoutArquivo = laCNAB400;
            return LerRetornoCNAB400(ACobranca, Retorno);
        default:
            ACobranca.LayoutArquivo = laOutro;
            throw rtl::Exception(
                rtl::Format("Tamanho de registro inválido: %d", {rtl::Variant(rtl::Length(Retorno[0]))}));
    }
}

bool TgbBanco104::GerarRemessaCNAB400(TgbCobranca& ACobranca, rtl::TStringList& Remessa) {
    return GerarRemessa400(ACobranca, Remessa, kCodigo, kNome, Cabecalho400, Detalhe400);
}

bool TgbBanco104::LerRetornoCNAB400(TgbCobranca& ACobranca, const rtl::TStringList& Retorno) {
    ACobranca.LayoutArquivo = laCNAB400;
    return LerRetorno400(ACobranca, Retorno, kCodigo, kNome, " com layout CNAB400", 390, 394,
                         [](TgbTitulo& titulo, const std::string& linha) {
                             TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
                             titulo.Cedente.TipoInscricao = LeInscricao(Campo(linha, 2, 3), "01", "02");
                             titulo.Cedente.NumeroCPFCGC = Campo(linha, 4, 17);
                             conta.CodigoAgencia = Campo(linha, 18, 21);
                             conta.NumeroConta = Campo(linha, 22, 32);
                             conta.DigitoConta = Campo(linha, 33, 33);
                             titulo.SeuNumero = Campo(linha, 38, 62);
                             titulo.NossoNumero = Campo(linha, 63, 72);
                             titulo.TipoOcorrencia =
                                 Le(kOcorrenciasRetorno400, Inteiro(Campo(linha, 80, 82)), toRetornoOutrasOcorrencias);
                             titulo.MotivoRejeicaoComando = Campo(linha, 80, 82);
                             titulo.Carteira = Campo(linha, 107, 108);
                             LeValores400(titulo, linha);
                             titulo.DataCredito = Data6(Campo(linha, 294, 299));
                             titulo.Sacado.Nome = Campo(linha, 325, 354);
                         });
}

bool TgbBanco104::GerarRemessaCNAB240(TgbCobranca& ACobranca, rtl::TStringList& Remessa) {
    Remessa.Clear();
    const TgbTituloList& titulos = ACobranca.Titulos();
    if (titulos.Count() == 0) throw rtl::Exception("Não há títulos para gerar remessa");
    if (CodigoBanco(*titulos.Items(0)) != kCodigo) TituloNaoECaixa(*titulos.Items(0));
    Remessa.Add(CabecalhoArquivo240(ACobranca));
    Remessa.Add(CabecalhoLote240(ACobranca));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TgbTitulo& t = *titulos.Items(i);
        if (CodigoBanco(t) != kCodigo) TituloNaoECaixa(t);
        const std::string ocorrencia = CodigoOcorrencia(kOcorrencias240, t);
        Remessa.Add(SegmentoP(t, 2 * i + 1, ocorrencia));
        Remessa.Add(SegmentoQ(t, 2 * i + 2, ocorrencia));
    }
    const int n = titulos.Count();
    Remessa.Add("104" + std::string("0001") + "5" + Brancos(9) + N9(rtl::IntToStr(2 * n + 2), 6) + Zeros(6) +
                Zeros(17) + Brancos(23) + Zeros(6) + Zeros(17) + Brancos(31) + Brancos(117));
    Remessa.Add("104" + std::string("9999") + "9" + Brancos(9) + "000001" + N9(rtl::IntToStr(2 * n + 4), 6) +
                Brancos(6) + Brancos(205));
    return true;
}

bool TgbBanco104::LerRetornoCNAB240(TgbCobranca& ACobranca, const rtl::TStringList& Retorno) {
    ACobranca.Titulos().Clear();
    TgbTitulo titulo;
    ACobranca.LayoutArquivo = laCNAB240;
    const std::string& arquivo = Retorno[0];
    if (Campo(arquivo, 143, 143) != "2") NaoERetorno(ACobranca, " com layout CNAB240");
    if (Campo(arquivo, 1, 3) != kCodigo) RetornoDeOutroBanco(kCodigo, kNome);
    if (Campo(arquivo, 8, 8) != "0")
        throw rtl::Exception(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    const TTipoInscricao tipoCedente = LeInscricao(Campo(arquivo, 18, 18), "1", "2");
    const std::string documentoCedente = Campo(arquivo, 19, 32);
    const std::string codigoCedente = Campo(arquivo, 33, 48);
    const std::string nomeCedente = CampoAparado(arquivo, 73, 102);
    TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(Campo(arquivo, 1, 3));
    conta.CodigoAgencia = Campo(arquivo, 53, 57);
    conta.DigitoAgencia = Campo(arquivo, 58, 58);
    conta.NumeroConta = Campo(arquivo, 59, 70);
    conta.DigitoConta = Campo(arquivo, 71, 71);

    const std::string lote = Retorno.Count() > 1 ? Retorno[1] : std::string();
    if (Campo(lote, 9, 11) != "T01") throw rtl::Exception("Este não é um lote de retorno de cobrança");
    ACobranca.NumeroArquivo = Inteiro(CampoAparado(lote, 184, 191));
    ACobranca.DataArquivo = Data8(Campo(lote, 192, 199));

    // From the third line to the lot and file trailers, the last two. A T
    // segment makes a title, with the U segment right after it when there
    // is one; any other line is passed over.
    const int fim = Retorno.Count() - 2;
    for (int i = 2; i < fim;) {
        const std::string& t = Retorno[i];
        if (Campo(t, 14, 14) != "T") {
            ++i;
            continue;
        }
        titulo.Cedente.TipoInscricao = tipoCedente;
        titulo.Cedente.NumeroCPFCGC = documentoCedente;
        titulo.Cedente.CodigoCedente = codigoCedente;
        titulo.Cedente.Nome = nomeCedente;
        titulo.TipoOcorrencia = Le(kOcorrenciasRetorno240, Inteiro(Campo(t, 16, 17)), toRetornoOutrasOcorrencias);
        titulo.NossoNumero = Campo(t, 47, 56);
        titulo.SeuNumero = Campo(t, 59, 69);
        titulo.DataVencimento = Data8(Campo(t, 74, 81));
        titulo.ValorDocumento = Valor(Campo(t, 82, 96));
        titulo.Sacado.TipoInscricao = LeInscricao(Campo(t, 133, 133), "1", "2");
        titulo.Sacado.NumeroCPFCGC = Campo(t, 134, 148);
        titulo.Sacado.Nome = CampoAparado(t, 149, 188);
        titulo.ValorDespesaCobranca = Valor(Campo(t, 199, 213));
        titulo.MotivoRejeicaoComando = Campo(t, 214, 223);
        // The U fields start empty with every T: a title without its U must
        // not carry the amounts and credit date of the title before.
        titulo.ValorMoraJuros = titulo.ValorDesconto = titulo.ValorAbatimento = titulo.ValorIOF = rtl::Currency();
        titulo.ValorOutrasDespesas = titulo.ValorOutrosCreditos = rtl::Currency();
        titulo.DataCredito = rtl::TDateTime();
        ++i;
        if (i < fim && Campo(Retorno[i], 14, 14) == "U") {
            const std::string& u = Retorno[i];
            titulo.ValorMoraJuros = Valor(Campo(u, 18, 32));
            titulo.ValorDesconto = Valor(Campo(u, 33, 47));
            titulo.ValorAbatimento = Valor(Campo(u, 48, 62));
            titulo.ValorIOF = Valor(Campo(u, 63, 77));
            titulo.ValorOutrasDespesas = Valor(CampoAparado(u, 108, 122));
            titulo.ValorOutrosCreditos = Valor(CampoAparado(u, 123, 137));
            titulo.DataCredito = Data8(Campo(u, 146, 153));
            ++i;
        }
        ACobranca.Titulos().Add(titulo);
    }
    return true;
}
