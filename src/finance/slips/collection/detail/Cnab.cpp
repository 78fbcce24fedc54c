#include "finance/slips/collection/detail/Cnab.h"

#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace cnab {

std::string X(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, true, ' '); }
std::string N9(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, false, '0'); }
std::string XDireita(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, false, ' '); }
std::string N9Esquerda(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, true, '0'); }
std::string Brancos(int n) { return std::string(size_t(n), ' '); }
std::string Zeros(int n) { return std::string(size_t(n), '0'); }

std::string V(rtl::Currency valor, int n) {
    return rtl::FormatFloat(std::string(size_t(n), '0'), (valor * 100).ToDouble());
}

std::string D6(rtl::TDateTime d) { return rtl::FormatDateTime("ddmmyy", d); }
std::string D8(rtl::TDateTime d) { return rtl::FormatDateTime("ddmmyyyy", d); }
std::string T6(rtl::TDateTime d) { return rtl::FormatDateTime("hhnnss", d); }

std::string Inscricao400(TTipoInscricao t) { return t == tiPessoaFisica ? "01" : t == tiPessoaJuridica ? "02" : "03"; }

std::string Campo(const std::string& linha, int de, int ate) { return rtl::Copy(linha, de, ate - de + 1); }
std::string CampoAparado(const std::string& linha, int de, int ate) { return rtl::Trim(Campo(linha, de, ate)); }

int Inteiro(const std::string& campo) { return rtl::StrToInt(campo); }

rtl::Currency Valor(const std::string& campo) { return rtl::Currency(rtl::StrToFloat(campo)) / 100; }

// Banks fill a date that does not apply to a record with zeros (the credit
// date of an entry confirmation): it reads as no date, not as an error that
// would refuse the whole return.
static bool SemData(const std::string& campo) {
    return !campo.empty() && campo.find_first_not_of('0') == std::string::npos;
}

rtl::TDateTime Data6(const std::string& campo) {
    if (SemData(campo)) return 0;
    const int ano = rtl::StrToInt(rtl::Copy(campo, 5, 2));
    return rtl::EncodeDate(ano > 69 ? 1900 + ano : 2000 + ano, rtl::StrToInt(rtl::Copy(campo, 3, 2)),
                           rtl::StrToInt(rtl::Copy(campo, 1, 2)));
}

rtl::TDateTime Data8(const std::string& campo) {
    if (SemData(campo)) return 0;
    return rtl::EncodeDate(rtl::StrToInt(rtl::Copy(campo, 5, 4)), rtl::StrToInt(rtl::Copy(campo, 3, 2)),
                           rtl::StrToInt(rtl::Copy(campo, 1, 2)));
}

TTipoInscricao LeInscricao(const std::string& campo, std::string_view fisica, std::string_view juridica) {
    return campo == fisica ? tiPessoaFisica : campo == juridica ? tiPessoaJuridica : tiOutro;
}

std::string CodigoBanco(const TgbTitulo& t) { return N9(Conta(t).Banco.Codigo(), 3); }

std::string EnderecoSacado(const TgbTitulo& t) {
    const TgbEndereco& e = t.Sacado.Endereco;
    return e.Rua + " " + e.Numero + " " + e.Complemento;
}

namespace {
[[noreturn]] void Falha(std::string_view formato, const std::vector<rtl::Variant>& args) {
    throw rtl::Exception(rtl::Format(formato, args));
}
// The end of a refused title's message: which title it is.
std::string DoTitulo(const TgbTitulo& t) {
    return rtl::Format(" - Nosso número: %s / Seu número: %s",
                       {rtl::Variant(t.NossoNumero), rtl::Variant(t.SeuNumero)});
}
}  // namespace

void OcorrenciaInvalida(const TgbTitulo& t) { throw rtl::Exception("Ocorrência inválida em remessa" + DoTitulo(t)); }

namespace {
// "<Campo> de <Quantos> <Unidade> inválido em remessa (máximo <Maximo>)" and the title.
[[noreturn]] void ForaDoCampo(const TgbTitulo& t, std::string_view Campo, int64_t Quantos, std::string_view Unidade,
                              int Maximo) {
    throw rtl::Exception(rtl::Format("%s de %d %s inválido em remessa (máximo %d)",
                                     {rtl::Variant(Campo), rtl::Variant(Quantos), rtl::Variant(Unidade),
                                      rtl::Variant(Maximo)}) +
                         DoTitulo(t));
}
}  // namespace

void PrazoInvalido(const TgbTitulo& t, std::string_view Prazo, int64_t Dias, int Maximo) {
    ForaDoCampo(t, Prazo, Dias, "dias", Maximo);
}

std::string NossoNumero(const TgbTitulo& t, int n) {
    const std::string numero = rtl::Trim(t.NossoNumero);
    // The number's seventeen digits (a shorter one zero-padded, as its slip
    // reads it) open with the portfolio and issuer markers, which the field
    // leaves out; what follows them must fit.
    const std::string numerado =
        numero.size() <= 17 ? (std::string(17 - numero.size(), '0') + numero).substr(2) : numero;
    const size_t inicio = numerado.find_first_not_of('0');
    const size_t digitos = inicio == std::string::npos ? 0 : numerado.size() - inicio;
    if (digitos > size_t(n)) ForaDoCampo(t, "Nosso número", int64_t(digitos), "dígitos", n);
    return N9(numero, n);
}

void TituloDeOutroBanco(std::string_view Codigo, std::string_view Nome) {
    Falha("Titulo não pertence ao banco %s - %s", {rtl::Variant(Codigo), rtl::Variant(Nome)});
}

void RetornoVazio() { throw rtl::Exception("O retorno está vazio. Não há dados para processar"); }

void RetornoDeOutroBanco(std::string_view Codigo, std::string_view Nome) {
    Falha("Este não é um retorno de cobrança do banco %s - %s", {rtl::Variant(Codigo), rtl::Variant(Nome)});
}

void NaoERetorno(const TgbCobranca& c, std::string_view Layout) {
    throw rtl::Exception(c.NomeArquivo + " não é um arquivo de retorno de cobrança" + std::string(Layout));
}

bool GerarRemessa400(const TgbCobranca& ACobranca, rtl::TStringList& Remessa, std::string_view Codigo,
                     std::string_view Nome, const std::function<std::string(const TgbCobranca&)>& Cabecalho,
                     const std::function<std::string(const TgbTitulo&, int)>& Detalhe) {
    Remessa.Clear();
    Remessa.Add(Cabecalho(ACobranca));
    const TgbTituloList& titulos = ACobranca.Titulos();
    for (int i = 0; i < titulos.Count(); ++i) {
        const TgbTitulo& t = *titulos.Items(i);
        if (CodigoBanco(t) != Codigo) TituloDeOutroBanco(Codigo, Nome);
        Remessa.Add(Detalhe(t, i + 2));
    }
    Remessa.Add("9" + Brancos(393) + N9(rtl::IntToStr(titulos.Count() + 2), 6));
    return true;
}

bool LerRetorno400(TgbCobranca& ACobranca, const rtl::TStringList& Retorno, std::string_view Codigo,
                   std::string_view Nome, std::string_view Layout, int NumeroDe, int NumeroAte,
                   const std::function<void(TgbTitulo&, const std::string&)>& Detalhe) {
    ACobranca.Titulos().Clear();
    TgbTitulo titulo;
    if (Retorno.Count() == 0) RetornoVazio();
    const std::string& cabecalho = Retorno[0];
    if (Campo(cabecalho, 1, 19) != "02RETORNO01COBRANCA") NaoERetorno(ACobranca, Layout);
    if (Campo(cabecalho, 77, 79) != Codigo) RetornoDeOutroBanco(Codigo, Nome);
    titulo.Cedente.Nome = CampoAparado(cabecalho, 47, 76);
    titulo.Cedente.ContaBancaria.Banco.SetCodigo(Campo(cabecalho, 77, 79));
    ACobranca.DataArquivo = Data6(Campo(cabecalho, 95, 100));
    ACobranca.NumeroArquivo = Inteiro(CampoAparado(cabecalho, NumeroDe, NumeroAte));
    // The last line, the trailer, is never read; records of other types are passed over.
    for (int i = 1; i < Retorno.Count() - 1; ++i) {
        const std::string& linha = Retorno[i];
        if (Campo(linha, 1, 1) != "1") continue;
        Detalhe(titulo, linha);
        ACobranca.Titulos().Add(titulo);
    }
    return true;
}

void LeValores400(TgbTitulo& titulo, const std::string& linha) {
    titulo.ValorDocumento = Valor(Campo(linha, 153, 165));
    titulo.ValorDespesaCobranca = Valor(Campo(linha, 176, 188));
    titulo.ValorIOF = Valor(Campo(linha, 215, 227));
    titulo.ValorAbatimento = Valor(Campo(linha, 228, 240));
    titulo.ValorDesconto = Valor(Campo(linha, 241, 253));
    titulo.ValorMoraJuros = Valor(Campo(linha, 267, 279));
    titulo.ValorOutrosCreditos = Valor(CampoAparado(linha, 280, 292));
}

}  // namespace cnab
