// The collection object's files: the remittance it writes and the return it
// reads through the rule of the file's bank, and the report of both.
#include <memory>
#include <string>

#include "finance/slips/collection/detail/Cnab.h"
#include "finance/slips/gbCob.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace {

constexpr std::string_view kSemClasse =
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

// The lines in the ANSI code page, each ended by CR LF, the last one too.
void GravaArquivo(const std::string& NomeArquivo, const rtl::TStringList& Linhas) {
    std::string texto;
    for (int i = 0; i < Linhas.Count(); ++i) texto += Linhas[i] + "\r\n";
    rtl::WriteFileText(NomeArquivo, rtl::ToAnsi(texto));
}

// UTF-16 of either byte order, as text.
std::string DeUtf16(std::string_view bytes, bool bigEndian) {
    std::u32string texto;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto unidade = [&](size_t k) {
            const auto a = static_cast<unsigned char>(bytes[k]), b = static_cast<unsigned char>(bytes[k + 1]);
            return char32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
        };
        char32_t c = unidade(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t baixo = unidade(i + 2);
            if (baixo >= 0xDC00 && baixo < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (baixo - 0xDC00);
                i += 2;
            }
        }
        texto.push_back(c);
    }
    return rtl::FromU32(texto);
}

// The whole file as lines: a byte-order mark chooses the encoding, else
// the ANSI code page; CR, LF and CR LF end a line.
void LeArquivo(const std::string& NomeArquivo, rtl::TStringList& Linhas) {
    const std::string bytes = rtl::ReadFileText(NomeArquivo);
    const std::string_view b(bytes);
    std::string texto;
    if (b.substr(0, 3) == "\xEF\xBB\xBF")
        texto = std::string(b.substr(3));
    else if (b.substr(0, 2) == "\xFF\xFE")
        texto = DeUtf16(b.substr(2), false);
    else if (b.substr(0, 2) == "\xFE\xFF")
        texto = DeUtf16(b.substr(2), true);
    else
        texto = rtl::FromAnsi(b);
    Linhas.SetText(texto);
}

}  // namespace

bool TgbCobranca::GerarRemessa() {
    if (titulos_.Count() == 0)
        throw rtl::Exception("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    rtl::TStringList remessa;
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
    const std::string codigo = cnab::CodigoBanco(*titulos_.Items(0));
    bool gerou = false;
    gbCob::UsarRegraBanco(codigo, codigo, kSemClasse,
                          "A geração de arquivo remessa para o banco %s não está disponível",
                          [&](RegraBanco& regra) { gerou = regra.GerarRemessa(*this, remessa); });
    if (gerou) GravaArquivo(NomeArquivo, remessa);
    return gerou;
}

bool TgbCobranca::LerRetorno() {
    titulos_.Clear();
    if (!rtl::FileExists(NomeArquivo))
        throw rtl::Exception(rtl::Format("O arquivo %s não foi localizado", {rtl::Variant(NomeArquivo)}));
    rtl::TStringList retorno;
    LeArquivo(NomeArquivo, retorno);
    if (retorno.Count() < 3) return false;

    const std::string& cabecalho = retorno[0];
    std::string codigo;
    switch (rtl::Length(cabecalho)) {
        case 240:
            LayoutArquivo = laCNAB240;
            if (cnab::Campo(cabecalho, 143, 143) != "2") cnab::NaoERetorno(*this, " com layout CNAB240");
            codigo = cnab::Campo(cabecalho, 1, 3);
            break;
        case 400:
            LayoutArquivo = laCNAB400;
            if (cnab::Campo(cabecalho, 1, 19) != "02RETORNO01COBRANCA") cnab::NaoERetorno(*this, " com layout CNAB400");
            codigo = cnab::Campo(cabecalho, 77, 79);
            break;
        default:
            LayoutArquivo = laOutro;
            cnab::NaoERetorno(*this, " com layout CNAB240 ou CNAB400");
    }
    TipoMovimento = tmRetorno;
    bool leu = false;
    gbCob::UsarRegraBanco(codigo, codigo, kSemClasse,
                          "O processamento de arquivo retorno do banco %s não está disponível",
                          [&](RegraBanco& regra) { leu = regra.LerRetorno(*this, retorno); });
    return leu;
}

// ---- the report ------------------------------------------------------------------------------

namespace {

const char* TextoOcorrencia(TTipoOcorrencia o) {
    switch (o) {
        case toRemessaRegistrar:
            return "Tipo ocorrência  : Registrar o título no banco";
        case toRemessaBaixar:
            return "Tipo ocorrência  : Baixar o título no banco";
        case toRemessaDebitarEmConta:
            return "Tipo ocorrência  : Debitar em conta";
        case toRemessaConcederAbatimento:
            return "Tipo ocorrência  : Conceder abatimento";
        case toRemessaCancelarAbatimento:
            return "Tipo ocorrência  : Cancelar abatimento";
        case toRemessaConcederDesconto:
            return "Tipo ocorrência  : Conceder desconto";
        case toRemessaCancelarDesconto:
            return "Tipo ocorrência  : Cancelar desconto";
        case toRemessaAlterarVencimento:
            return "Tipo ocorrência  : Alterar vencimento";
        case toRemessaProtestar:
            return "Tipo ocorrência  : Protestar o título";
        case toRemessaCancelarInstrucaoProtesto:
            return "Tipo ocorrência  : Cancelar instrução de protesto";
        case toRemessaDispensarJuros:
            return "Tipo ocorrência  : Dispensar juros";
        case toRemessaAlterarNomeEnderecoSacado:
            return "Tipo ocorrência  : Alterar nome e endereço do sacado";
        case toRemessaOutrasOcorrencias:
            return "Tipo ocorrência  : Outras ocorrências de remessa";
        case toRetornoRegistroConfirmado:
            return "Tipo ocorrência  : Registro do título foi confirmado";
        case toRetornoRegistroRecusado:
            return "Tipo ocorrência  : Registro do título foi recusado";
        case toRetornoComandoRecusado:
            return "Tipo ocorrência  : Comando recusado";
        case toRetornoLiquidado:
            return "Tipo ocorrência  : O título foi liquidado";
        case toRetornoBaixado:
            return "Tipo ocorrência  : O título foi baixado";
        case toRetornoRecebimentoInstrucaoBaixar:
            return "Tipo ocorrência  : Recebimento de instrução para baixar título";
        case toRetornoBaixaOuLiquidacaoEstornada:
            return "Tipo ocorrência  : Baixa / liquidação estornada";
        case toRetornoTituloEmSer:
            return "Tipo ocorrência  : Título em ser";
        case toRetornoRecebimentoInstrucaoConcederAbatimento:
            return "Tipo ocorrência  : Recebimento de instrução para conceder abatimento";
        case toRetornoAbatimentoConcedido:
            return "Tipo ocorrência  : Abatimento concedido";
        case toRetornoRecebimentoInstrucaoCancelarAbatimento:
            return "Tipo ocorrência  : Recebimento de instrução para cancelar abatimento";
        case toRetornoAbatimentoCancelado:
            return "Tipo ocorrência  : Abatimento cancelado";
        case toRetornoRecebimentoInstrucaoConcederDesconto:
            return "Tipo ocorrência  : Recebimento de instrução para conceder desconto";
        case toRetornoDescontoConcedido:
            return "Tipo ocorrência  : Desconto concedido";
        case toRetornoRecebimentoInstrucaoCancelarDesconto:
            return "Tipo ocorrência  : Recebimento de instrução para cancelar desconto";
        case toRetornoDescontoCancelado:
            return "Tipo ocorrência  : Desconto cancelado";
        case toRetornoRecebimentoInstrucaoAlterarDados:
            return "Tipo ocorrência  : Recebimento de instrução para alterar dados";
        case toRetornoDadosAlterados:
            return "Tipo ocorrência  : Dados alterados";
        case toRetornoRecebimentoInstrucaoAlterarVencimento:
            return "Tipo ocorrência  : Recebimento de instrução para alterar vencimento";
        case toRetornoVencimentoAlterado:
            return "Tipo ocorrência  : Vencimento alterado";
        case toRetornoRecebimentoInstrucaoProtestar:
            return "Tipo ocorrência  : Recebimento de instrução para protestar título";
        case toRetornoProtestado:
            return "Tipo ocorrência  : Título protestado";
        case toRetornoRecebimentoInstrucaoSustarProtesto:
            return "Tipo ocorrência  : Recebimento de instrução para sustar protesto";
        case toRetornoProtestoSustado:
            return "Tipo ocorrência  : Protesto sustado";
        case toRetornoDebitoEmConta:
            return "Tipo ocorrência  : Debitado em conta";
        case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
            return "Tipo ocorrência  : Recebimento de instrução para alterar nome do sacado";
        case toRetornoNomeSacadoAlterado:
            return "Tipo ocorrência  : Nome do sacado alterado";
        case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
            return "Tipo ocorrência  : Recebimento instrução para alterar endereço do sacado";
        case toRetornoEnderecoSacadoAlterado:
            return "Tipo ocorrência  : Endereço do sacado alterado";
        case toRetornoEncaminhadoACartorio:
            return "Tipo ocorrência  : Título encaminhado para cartório";
        case toRetornoRetiradoDeCartorio:
            return "Tipo ocorrência  : Título retirado do cartório";
        case toRetornoRecebimentoInstrucaoDispensarJuros:
            return "Tipo ocorrência  : Recebimento de instrucão para dispensar juros";
        case toRetornoJurosDispensados:
            return "Tipo ocorrência  : Juros dispensados";
        case toRetornoManutencaoTituloVencido:
            return "Tipo ocorrência  : Manutenção de título vencido";
        case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
            return "Tipo ocorrência  : Recebimento de instrução para alterar tipo de cobrança";
        case toRetornoTipoCobrancaAlterado:
            return "Tipo ocorrência  : Tipo de cobrança alterado";
        case toRetornoDespesasProtesto:
            return "Tipo ocorrência  : Despesas com protesto";
        case toRetornoDespesasSustacaoProtesto:
            return "Tipo ocorrência  : Despesas com sustação de protesto";
        case toRetornoProtestoOuSustacaoEstornado:
            return "Tipo ocorrência  : Protesto ou sustação estornado";
        case toRetornoDebitoTarifas:
            return "Tipo ocorrência  : Débito de tarifas";
        case toRetornoOutrasOcorrencias:
            return "Tipo ocorrência  : Outra ocorrência de retorno";
        default:
            return "Tipo ocorrência  : Outra ocorrência não identificada";
    }
}

std::string Quantia(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }
std::string Data(rtl::TDateTime d) { return rtl::DateToStr(d); }
bool Preenchido(const std::string& s) { return !rtl::Trim(s).empty(); }
bool TemData(rtl::TDateTime d) { return double(d) != 0; }

// A CPF is 11 digits and a postal code 8: the masks take every digit.
constexpr const char* kMascaraCPF = "!###\\.###\\.###\\-##;0; ";
constexpr const char* kMascaraCNPJ = "!##\\.###\\.###\\/####\\-##;0; ";
constexpr const char* kMascaraCEP = "#####\\-###;0; ";

// A number the bank zero-pads to its field's width (a CPF in 14 or 15
// places) in its own last `digitos`; the mask would take the first ones.
std::string SemZerosDoBanco(const std::string& numero, size_t digitos) {
    if (numero.size() <= digitos || numero.find_first_not_of('0') < numero.size() - digitos) return numero;
    return numero.substr(numero.size() - digitos);
}

void LinhasPessoa(rtl::TStringList& r, const TgbPessoa& p, const TgbCedente* cedente) {
    switch (p.TipoInscricao) {
        case tiPessoaFisica:
            r.Add(" Nome / CPF      : " + p.Nome + " / " +
                  gbCob::FormatarMascara(kMascaraCPF, SemZerosDoBanco(p.NumeroCPFCGC, 11)));
            break;
        case tiPessoaJuridica:
            r.Add(" Nome / CNPJ     : " + p.Nome + " / " +
                  gbCob::FormatarMascara(kMascaraCNPJ, SemZerosDoBanco(p.NumeroCPFCGC, 14)));
            break;
        default:
            r.Add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
            break;
    }
    const TgbEndereco& e = p.Endereco;
    if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()))
        r.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " +
              e.Cidade + " - " + e.Estado() + " - " + gbCob::FormatarMascara(kMascaraCEP, e.CEP()));
    const TgbContaBancaria& conta = p.ContaBancaria;
    if (Preenchido(conta.Banco.Codigo()))
        r.Add(" Banco/Ag./Conta : " + conta.Banco.Codigo() + "-" + conta.Banco.Digito() + " - " + conta.Banco.Nome() +
              " / " + rtl::Trim(conta.CodigoAgencia) + " / " + rtl::Trim(conta.NumeroConta) + "-" +
              rtl::Trim(conta.DigitoConta));
    if (cedente && Preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r.Add(" Código cedente  : " + rtl::Trim(cedente->CodigoCedente) + "-" +
              rtl::Trim(cedente->DigitoCodigoCedente));
}

void LinhasTitulo(rtl::TStringList& r, const TgbTitulo& t) {
    r.Add("");
    r.Add(TextoOcorrencia(t.TipoOcorrencia));
    if (Preenchido(t.MotivoRejeicaoComando)) r.Add("Motivo rejeição  : " + t.MotivoRejeicaoComando);
    if (Preenchido(t.SeuNumero)) r.Add("Seu número       : " + t.SeuNumero);
    if (Preenchido(t.NossoNumero)) {
        std::string linha = "Nosso número     : " + t.NossoNumero;
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1) linha += "-" + t.DigitoNossoNumero();
        r.Add(linha);
    }
    if (Preenchido(t.Carteira)) r.Add("Carteira         : " + t.Carteira);
    if (Preenchido(t.NumeroDocumento)) r.Add("Número documento : " + t.NumeroDocumento);
    if (TemData(t.DataDocumento)) r.Add("Data documento   : " + Data(t.DataDocumento));
    if (TemData(t.DataVencimento)) r.Add("Data vencimento  : " + Data(t.DataVencimento));
    if (TemData(t.DataOcorrencia)) r.Add("Data ocorrência  : " + Data(t.DataOcorrencia));
    if (TemData(t.DataCredito)) r.Add("Data crédito     : " + Data(t.DataCredito));
    r.Add("Valor documento  : " + Quantia(t.ValorDocumento));
    if (t.ValorDespesaCobranca > 0) r.Add("Despesa cobrança : " + Quantia(t.ValorDespesaCobranca));
    if (TemData(t.DataAbatimento)) r.Add("Abatimento até   : " + Data(t.DataAbatimento));
    if (t.ValorAbatimento > 0) r.Add("Valor abatimento : " + Quantia(t.ValorAbatimento));
    if (t.ValorDesconto > 0) {
        if (TemData(t.DataDesconto)) {
            r.Add("Desconto até     : " + Data(t.DataDesconto));
            r.Add("Vr. desconto/dia : " + Quantia(t.ValorDesconto));
        } else {
            r.Add("Valor desconto   : " + Quantia(t.ValorDesconto));
        }
    }
    if (t.ValorMoraJuros > 0) {
        if (TemData(t.DataMoraJuros)) {
            r.Add("Juros a partir de: " + Data(t.DataMoraJuros));
            r.Add("Valor juros/dia  : " + Quantia(t.ValorMoraJuros));
        } else {
            r.Add("Valor mora/juros : " + Quantia(t.ValorMoraJuros));
        }
    }
    if (t.ValorOutrosCreditos > 0) r.Add("Outros acréscimos: " + Quantia(t.ValorOutrosCreditos));
    if (t.ValorIOF > 0) r.Add("Valor IOF        : " + Quantia(t.ValorIOF));
    if (TemData(t.DataCredito))
        r.Add("Valor do crédito : " +
              Quantia(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                      t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas));
    if (TemData(t.DataProtesto)) r.Add("Protestar em     : " + Data(t.DataProtesto));
    if (TemData(t.DataBaixa)) r.Add("Baixar em        : " + Data(t.DataBaixa));
    r.Add("CEDENTE");
    LinhasPessoa(r, t.Cedente, &t.Cedente);
    r.Add("SACADO");
    LinhasPessoa(r, t.Sacado, nullptr);
    const std::string instrucoes = t.Instrucoes.Text();
    if (Preenchido(instrucoes)) {
        r.Add("<INSTRUÇÕES>     :");
        r.Add(instrucoes);
    }
    r.Add("");
    r.Add(std::string(80, '-'));
}

}  // namespace

std::unique_ptr<rtl::TStringList> TgbCobranca::GerarRelatorio() const {
    auto r = std::make_unique<rtl::TStringList>();
    static constexpr const char* kLayouts[] = {"Layout do arquivo: CNAB240", "Layout do arquivo: CNAB400",
                                               "Layout do arquivo: Outro"};
    static constexpr const char* kMovimentos[] = {"Tipo de movimento: Remessa", "Tipo de movimento: Retorno",
                                                  "Tipo de movimento: Remessa - Teste",
                                                  "Tipo de movimento: Retorno - Teste", "Tipo de movimento: Outro"};
    r->Add(std::string(80, '='));
    r->Add("");
    r->Add("Nome do arquivo  : " + NomeArquivo);
    r->Add("Número do arquivo: " + rtl::IntToStr(NumeroArquivo));
    r->Add("Data do arquivo  : " + rtl::DateTimeToStr(DataArquivo));
    r->Add(kLayouts[LayoutArquivo]);
    r->Add(kMovimentos[TipoMovimento]);
    r->Add("");
    r->Add(std::string(80, '='));
    for (int i = 0; i < titulos_.Count(); ++i) LinhasTitulo(*r, *titulos_.Items(i));
    return r;
}
