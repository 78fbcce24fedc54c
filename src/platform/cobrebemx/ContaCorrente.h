#pragma once
// The outside slip component's account object (program identifier
// "CobreBemX.ContaCorrente"): the settings its user writes on it, the
// collection documents it holds and the print run without preview. There
// is no automation server here: CreateOleObject makes this object, and what
// a user set stays readable, so that callers can be checked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

namespace cobrebemx {

// What the automation layer raises for a program identifier nobody registered.
class EOleSysError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EOleSysError"; }
};

struct TSMTP {
    std::string Servidor;
    int Porta = 0;
    std::string Usuario;
    std::string Senha;
};

struct TEmailFrom {
    std::string Endereco;
    std::string Nome;
};

struct TPadroesEmail {
    std::string Assunto;
    TEmailFrom EmailFrom;
    int FormaEnvio = 0;
};

struct TPadroesBoletoEmail {
    TSMTP SMTP;
    std::string URLImagensCodigoBarras;
    std::string URLLogotipo;
    TPadroesEmail PadroesEmail;
};

struct TPadroesBoletoImpresso {
    std::string CaminhoImagensCodigoBarras;
    std::string ArquivoLogotipo;
    int MargemSuperior = 0;
    std::string LayoutBoleto;
    std::string HTMLReciboPersonalizado;
};

struct TPadroesBoleto {
    TPadroesBoletoEmail PadroesBoletoEmail;
    TPadroesBoletoImpresso PadroesBoletoImpresso;
};

struct TEnderecoEmail {
    std::string Nome;
    std::string Endereco;
};

class TEnderecosEmail {
public:
    TEnderecoEmail& Add() { return itens_.emplace_back(); }
    int Count() const { return int(itens_.size()); }
    const TEnderecoEmail& operator[](int i) const { return itens_.at(size_t(i)); }

private:
    std::vector<TEnderecoEmail> itens_;
};

struct TPadroesDocumento {
    std::string Demonstrativo;
    std::string InstrucoesCaixa;
};

struct TControleProcessamentoDocumento {
    int Imprime = 0;
    int EnviaEmail = 0;
    int GravaRemessa = 0;
};

// One collection document (a slip). Dates are texts "dd/mm/yyyy"; an unset
// amount is 0.
struct TDocumentoCobranca {
    std::string NumeroDocumento;
    std::string NomeSacado;
    std::string CPFSacado;
    std::string CNPJSacado;
    std::string EnderecoSacado;
    std::string BairroSacado;
    std::string CidadeSacado;
    std::string EstadoSacado;
    std::string CepSacado;
    std::string DataDocumento;
    std::string DataProcessamento;
    std::string DataVencimento;
    double ValorDocumento = 0;
    double ValorJurosDiaAtraso = 0;
    double PercentualJurosDiaAtraso = 0;
    double valorMultaAtraso = 0;
    double PercentualMultaAtraso = 0;
    double ValorDesconto = 0;
    double ValorOutrosAcrescimos = 0;
    TPadroesDocumento PadroesBoleto;
    TEnderecosEmail EnderecosEmailSacado;
    TControleProcessamentoDocumento ControleProcessamentoDocumento;
    std::string NossoNumero;
    bool CalculaDacNossoNumero = false;
};

class TDocumentosCobranca {
public:
    void Clear() { itens_.clear(); }
    TDocumentoCobranca& Add() { return *itens_.emplace_back(std::make_unique<TDocumentoCobranca>()); }
    int Count() const { return int(itens_.size()); }
    TDocumentoCobranca& operator[](int i) const { return *itens_.at(size_t(i)); }

private:
    std::vector<std::unique_ptr<TDocumentoCobranca>> itens_;
};

class TContaCorrente {
public:
    std::string CodigoAgencia;
    std::string NumeroContaCorrente;
    std::string CodigoCedente;
    std::string InicioNossoNumero;
    std::string FimNossoNumero;
    std::string ProximoNossoNumero;
    TPadroesBoleto PadroesBoleto;
    TDocumentosCobranca DocumentosCobranca;

    // Digits of a slip number without its check digit: the width of the
    // range's end, at least 8.
    int MascaraNossoNumero() const;
    // One plain text page per document (payee, payer, due date, amount,
    // slip number, cashier instructions), handed to the printer at once.
    void ImprimeBoletosSemPreview();
    // The pages of the last print run.
    const std::vector<std::string>& PaginasImpressas() const { return paginas_; }

private:
    std::vector<std::string> paginas_;
};

// The object of a program identifier; only "CobreBemX.ContaCorrente" is
// registered (letter case ignored), anything else raises EOleSysError.
std::shared_ptr<TContaCorrente> CreateOleObject(std::string_view ProgId);

// The object the last CreateOleObject made (empty before any), for tests.
std::shared_ptr<TContaCorrente> UltimoObjetoCriado();

// Where a print run's pages go; by default a plain text job, one page per
// form feed, to the system's default printer. Tests put their own here.
using TSpooler = std::function<void(const std::vector<std::string>& paginas)>;
void SetSpooler(TSpooler spooler);  // empty: the default

}  // namespace cobrebemx
