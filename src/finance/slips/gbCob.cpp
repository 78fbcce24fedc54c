// The slip model: people, account, slip, slip list and collection object.
#include "finance/slips/gbCob.h"

#include <algorithm>

#include "finance/slips/detail/Regras.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

// ---- TgbEndereco ------------------------------------------------------------------

void TgbEndereco::SetEstado(std::string_view Valor) { estado_ = rtl::Copy(Valor, 1, 2); }
void TgbEndereco::SetCEP(std::string_view Valor) { cep_ = rtl::Copy(Valor, 1, 8); }

void TgbEndereco::Assign(const TgbEndereco& Source) {
    Rua = Source.Rua;
    Numero = Source.Numero;
    Complemento = Source.Complemento;
    Bairro = Source.Bairro;
    Cidade = Source.Cidade;
    estado_ = Source.estado_;
    cep_ = Source.cep_;
    EMail = Source.EMail;
}

// ---- TgbBanco ----------------------------------------------------------------------

void TgbBanco::SetCodigo(std::string_view Valor) {
    const std::string codigo = gbCob::FormatarCampo(Valor, 3, false, '0');
    codigo_ = codigo == "000" ? std::string() : codigo;
}

std::string TgbBanco::Digito() const { return codigo_.empty() ? std::string() : gbCob::Modulo11(codigo_, 9, false); }

std::string TgbBanco::Nome() const {
    const std::string codigo = gbCob::FormatarCampo(codigo_, 3, false, '0');
    std::string nome;
    gbCob::UsarRegraBanco(codigo, codigo, "O banco %s não está disponível", "O nome do banco %s não está disponível",
                          [&](RegraBanco& regra) { nome = regra.GetNomeBanco(); });
    return nome;
}

void TgbBanco::Assign(const TgbBanco& Source) { SetCodigo(Source.codigo_); }

// ---- TgbContaBancaria, TgbPessoa, TgbCedente ---------------------------------------------

void TgbContaBancaria::Assign(const TgbContaBancaria& Source) {
    Banco.Assign(Source.Banco);
    CodigoAgencia = Source.CodigoAgencia;
    DigitoAgencia = Source.DigitoAgencia;
    PostoAgencia = Source.PostoAgencia;
    NumeroConta = Source.NumeroConta;
    DigitoConta = Source.DigitoConta;
    NomeCliente = Source.NomeCliente;
    TipoConta = Source.TipoConta;
    UsoBanco = Source.UsoBanco;
    TipoContrato = Source.TipoContrato;
    NumeroContrato = Source.NumeroContrato;
    DigitoContrato = Source.DigitoContrato;
}

void TgbPessoa::Assign(const TgbPessoa& Source) {
    TipoInscricao = Source.TipoInscricao;
    NumeroCPFCGC = Source.NumeroCPFCGC;
    Nome = Source.Nome;
    EnderecoCedente = Source.EnderecoCedente;
    RazaoSocial = Source.RazaoSocial;
    Endereco.Assign(Source.Endereco);
    ContaBancaria.Assign(Source.ContaBancaria);
}

void TgbCedente::Assign(const TgbCedente& Source) {
    TgbPessoa::Assign(Source);
    CodigoConvenio = Source.CodigoConvenio;
    CodigoCedente = Source.CodigoCedente;
    DigitoCodigoCedente = Source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = Source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = Source.Cedente7posicoes;
}

// ---- TgbTitulo ----------------------------------------------------------------------------

TgbTitulo::TgbTitulo(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

std::string TgbTitulo::DigitoNossoNumero() const {
    const slips_detail::TBancoDoTitulo banco(*this);
    std::string digito;
    gbCob::UsarRegraBanco(banco.Classe, banco.Mensagem, "Os boletos para o banco %s não estão disponíveis",
                          "O cálculo do dígito do nosso número para o banco %s não está disponível",
                          [&](RegraBanco& regra) { digito = regra.CalcularDigitoNossoNumero(*this); });
    return digito;
}

void TgbTitulo::Assign(const TgbTitulo& Source) {
    OcorrenciaOriginal = Source.OcorrenciaOriginal;
    TipoOcorrencia = Source.TipoOcorrencia;
    MotivoRejeicaoComando = Source.MotivoRejeicaoComando;
    Cedente.Assign(Source.Cedente);
    Sacado.Assign(Source.Sacado);
    SacadoAvalista.Assign(Source.SacadoAvalista);
    LocalPagamento = Source.LocalPagamento;
    SeuNumero = Source.SeuNumero;
    NossoNumero = Source.NossoNumero;
    NumeroDocumento = Source.NumeroDocumento;
    Carteira = Source.Carteira;
    AceiteDocumento = Source.AceiteDocumento;
    ImprimeComprovanteEntrega = Source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = Source.ImprimeFichaRegistro;
    EspecieDocumento = Source.EspecieDocumento;
    DataProcessamento = Source.DataProcessamento;
    DataDocumento = Source.DataDocumento;
    DataVencimento = Source.DataVencimento;
    DataOcorrencia = Source.DataOcorrencia;
    DataCredito = Source.DataCredito;
    DataAbatimento = Source.DataAbatimento;
    DataDesconto = Source.DataDesconto;
    DataMoraJuros = Source.DataMoraJuros;
    DataProtesto = Source.DataProtesto;
    DataBaixa = Source.DataBaixa;
    ValorDocumento = Source.ValorDocumento;
    ValorDespesaCobranca = Source.ValorDespesaCobranca;
    ValorAbatimento = Source.ValorAbatimento;
    ValorDesconto = Source.ValorDesconto;
    ValorMoraJuros = Source.ValorMoraJuros;
    ValorIOF = Source.ValorIOF;
    ValorOutrasDespesas = Source.ValorOutrasDespesas;
    ValorOutrosCreditos = Source.ValorOutrosCreditos;
    Instrucoes.Assign(Source.Instrucoes);
    EmissaoBoleto = Source.EmissaoBoleto;
    DescontoAbatimento = Source.DescontoAbatimento;
    ValorCobrado = Source.ValorCobrado;
    Parcela = Source.Parcela;
    TipoIdentificadorBoleto = Source.TipoIdentificadorBoleto;
    CobrancaRegistrada = Source.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = Source.GeraObsevacaoPadraoVariaveis;
}

// ---- TgbTituloList ------------------------------------------------------------------------

TgbTituloList::~TgbTituloList() { Clear(); }

int TgbTituloList::Add(const TgbTitulo& ATitulo) {
    auto copia = std::make_unique<TgbTitulo>(nullptr);
    copia->Assign(ATitulo);
    itens_.push_back(copia.release());
    return Count() - 1;
}

namespace {
[[noreturn]] void ForaDaLista(int Index) {
    throw rtl::EListError("List index out of bounds (" + rtl::IntToStr(Index) + ")");
}
}  // namespace

void TgbTituloList::Insert(int Index, TgbTitulo* ATitulo) {
    if (Index < 0 || Index > Count()) ForaDaLista(Index);
    itens_.insert(itens_.begin() + Index, ATitulo);
}

void TgbTituloList::SetItems(int Index, TgbTitulo* ATitulo) {
    if (Index < 0 || Index >= Count()) ForaDaLista(Index);
    TgbTitulo* anterior = itens_[size_t(Index)];
    itens_[size_t(Index)] = ATitulo;
    if (anterior != ATitulo) delete anterior;
}

TgbTitulo* TgbTituloList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) ForaDaLista(Index);
    return itens_[size_t(Index)];
}

int TgbTituloList::IndexOf(const TgbTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i)
        if (itens_[size_t(i)] == ATitulo) return i;
    return -1;
}

int TgbTituloList::Remove(TgbTitulo* ATitulo) {
    const int i = IndexOf(ATitulo);
    if (i >= 0) {
        itens_.erase(itens_.begin() + i);
        delete ATitulo;
    }
    return i;
}

void TgbTituloList::Clear() {
    std::vector<TgbTitulo*> itens;
    itens.swap(itens_);
    for (TgbTitulo* t : itens) delete t;
}

int TgbTituloList::FindInstanceOf(std::string_view AClass, bool AExact, int AStartAt) const {
    for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
        const TgbTitulo* t = itens_[size_t(i)];
        if (t && (AExact ? t->ClassNameIs(AClass) : t->InheritsFrom(AClass))) return i;
    }
    return -1;
}

// ---- TgbCobranca ------------------------------------------------------------------------

TgbCobranca::TgbCobranca(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}
