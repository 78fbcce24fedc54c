#pragma once
// The bank-slip component set: one slip (TgbTitulo) with its issuer, payer
// and account, the collection file (TgbCobranca) with its list of slips,
// the bar code, the registry of bank rules and the field and check-digit
// routines the bank rules share. No database access: the users fill the
// objects from their own queries.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finance/pix/PixBoleto.h"
#include "rtl/Classes.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

namespace vcl {
class TImage;
class TPicture;
}  // namespace vcl
namespace rpt {
class TCustomReport;
}
namespace slips_detail {
class TFormBoleto;
}
class TBoleto;
class TBoleto104;
class TBoleto021;
class TBoletoSemRegistro;

// ---- enumerations, in the order of their values (stored and compared) -------

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant,
};

// The movement of a slip in a collection file: remittance commands first,
// then the occurrences a return brings.
enum TTipoOcorrencia {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias,
};

// ---- the people and the account of a slip --------------------------------------

class TgbEndereco : public rtl::TObject {
    VCL_CLASS(TgbEndereco, rtl::TObject)
public:
    std::string Rua;
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    // At most 2 and 8 characters: a longer value is cut.
    const std::string& Estado() const { return estado_; }
    void SetEstado(std::string_view Valor);
    const std::string& CEP() const { return cep_; }
    void SetCEP(std::string_view Valor);
    std::string EMail;

    void Assign(const TgbEndereco& Source);

private:
    std::string estado_;
    std::string cep_;
};

class TgbBanco : public rtl::TObject {
    VCL_CLASS(TgbBanco, rtl::TObject)
public:
    // Three digits ("1" is kept as "001"); "0", "000" and "" leave it empty.
    const std::string& Codigo() const { return codigo_; }
    void SetCodigo(std::string_view Valor);
    // The code's check digit; empty without a code.
    std::string Digito() const;
    // The name the bank's rule gives, looked up on every read.
    std::string Nome() const;

    void Assign(const TgbBanco& Source);

private:
    std::string codigo_;
};

class TgbContaBancaria : public rtl::TObject {
    VCL_CLASS(TgbContaBancaria, rtl::TObject)
public:
    TgbBanco Banco;
    std::string CodigoAgencia;
    std::string DigitoAgencia;
    std::string PostoAgencia;
    std::string NumeroConta;
    std::string DigitoConta;
    std::string BancoCorrespondente;
    std::string CodigoAgenciaCorrespondente;
    std::string DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente;
    std::string DigitoContaCorrespondente;
    std::string CIP;
    std::string NomeCliente;
    std::string TipoConta;
    std::string UsoBanco;
    std::string TipoContrato;
    std::string NumeroContrato;
    std::string DigitoContrato;
    std::string BoletoResponsabilidade;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;

    // Leaves the correspondent bank, CIP and the three switches alone.
    void Assign(const TgbContaBancaria& Source);
};

class TgbPessoa : public rtl::TObject {
    VCL_CLASS(TgbPessoa, rtl::TObject)
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    std::string NumeroCPFCGC;
    std::string Nome;
    std::string RazaoSocial;
    std::string EnderecoCedente;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;

    void Assign(const TgbPessoa& Source);
};

// The issuer, who receives the payment.
class TgbCedente : public TgbPessoa {
    VCL_CLASS(TgbCedente, TgbPessoa)
public:
    std::string CodigoConvenio;
    std::string IdentificacaoEmpresa;
    std::string CodigoEmpresaBanco;
    std::string CodigoCedente;
    std::string DigitoCodigoCedente;
    std::string LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // Leaves IdentificacaoEmpresa and CodigoEmpresaBanco alone.
    void Assign(const TgbCedente& Source);
};

// ---- the bar code ---------------------------------------------------------------

class TgbCobCodBar : public rtl::TObject {
    VCL_CLASS(TgbCobCodBar, rtl::TObject)
public:
    std::string Codigo;  // the 44 digits
    // Five groups, 54 characters for a 44-digit code.
    std::string LinhaDigitavel() const;
    // The bars, Interleaved 2 of 5, as a PNG 50 pixels high; the text
    // "Erro" instead when the code holds anything but digits.
    std::unique_ptr<vcl::TPicture> Imagem() const;

private:
    // "0" for a narrow element, "1" for a wide one, or "Erro".
    std::string GerarPadraoBarras() const;
};

// ---- one slip -----------------------------------------------------------------------

class TgbTitulo : public rtl::TComponent {
    VCL_CLASS(TgbTitulo, rtl::TComponent)
public:
    explicit TgbTitulo(rtl::TComponent* AOwner = nullptr);

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    std::string OcorrenciaOriginal;
    std::string MotivoRejeicaoComando;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    TgbCedente Cedente;
    TgbPessoa Sacado;
    TgbPessoa SacadoAvalista;
    TEmissaoQrCode EmissaoQrCode;
    TQrCodePIX QRCodePix;
    rtl::TStringList Instrucoes;
    std::string SeuNumero;
    std::string NossoNumero;
    std::string NumeroDocumento;
    std::string Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    rtl::TDateTime DataProcessamento;
    rtl::TDateTime DataDocumento;
    rtl::TDateTime DataVencimento;
    rtl::TDateTime DataOcorrencia;
    rtl::TDateTime DataCredito;
    rtl::TDateTime DataAbatimento;
    rtl::TDateTime DataDesconto;
    rtl::TDateTime DataMoraJuros;
    rtl::TDateTime DataProtesto;
    rtl::TDateTime DataBaixa;
    rtl::Currency ValorDocumento;
    rtl::Currency DescontoAbatimento;
    rtl::Currency ValorCobrado;
    rtl::Currency ValorDespesaCobranca;
    rtl::Currency ValorAbatimento;
    rtl::Currency ValorDesconto;
    rtl::Currency ValorMoraJuros;
    rtl::Currency ValorIOF;
    rtl::Currency ValorOutrasDespesas;
    rtl::Currency ValorOutrosCreditos;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    std::string Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    std::string DataJuliana;  // the due date in the Julian form bank 399 prints
    std::string ChaveASBACE;  // set by CodigoBarra: bank 021's free field, else empty
    int GeraObsevacaoPadraoVariaveis = 0;
    int TipoImpressaoBoleto = 0;

    // A new bar code on every read, owned by the reader; sets ChaveASBACE.
    std::unique_ptr<TgbCobCodBar> CodigoBarra();
    // The check digit of NossoNumero by the account's bank rule.
    std::string DigitoNossoNumero() const;
    // The slip and its compensation part as monochrome pictures, new on
    // every read, owned by the reader.
    std::unique_ptr<vcl::TImage> ImagemBoleto();
    std::unique_ptr<vcl::TImage> ImagemFichaCompensacao();

    // The slip's PIX charge through the bank's API (only bank 341 has one).
    // The first three raise what the charge raises; the reading two swallow
    // every error and keep what they had.
    TQrCodePIX& GerarLocationPix();
    TQrCodePIX& GerarCobrancaImediataPix();
    TQrCodePIX& GerarCobrancaPix();
    TQrCodePIX& ConsultarLocation();
    std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId();

    // The slip on its form: preview, printer, or a PDF in the temporary
    // folder (its full name returned). Operacao "I" also prints, "V" also
    // previews; OrigemGeracao "A" keeps the report's printer, any other
    // switches it to a PDF printer first. MensagemInstrucao gets the lines
    // of the instructions the slip shows.
    void Visualizar();
    void Imprimir();
    std::string GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                         rtl::TStringList& MensagemInstrucao);
    // The sum of three decimal texts, in the regional format.
    std::string ModuloHsbc(const std::string& Valor1, const std::string& Valor2, const std::string& Valor3);

    // Copies everything but DataJuliana, ChaveASBACE, the PIX objects and
    // TipoImpressaoBoleto.
    void Assign(const TgbTitulo& Source);

    // The slip's form chosen by its bank and filled (what Visualizar,
    // Imprimir and GerarPDF print); freed by the caller. Raises the
    // slip-number, bank and bar-code errors, leaving no form behind.
    std::unique_ptr<slips_detail::TFormBoleto> FormularioPreenchido();

private:
    void PreencherBoleto(TBoleto& Form);
    void PreencherBoleto104(TBoleto104& Form);
    void PreencherBoleto021(TBoleto021& Form);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro& Form);
    void SelecionarImpressoraPDF(rpt::TCustomReport& Report);
};

// Owns its slips: removing one or clearing the list frees them.
class TgbTituloList {
public:
    TgbTituloList() = default;
    ~TgbTituloList();
    TgbTituloList(const TgbTituloList&) = delete;
    TgbTituloList& operator=(const TgbTituloList&) = delete;

    int Count() const { return int(itens_.size()); }
    // Stores a copy of ATitulo (made with Assign) and returns its index.
    int Add(const TgbTitulo& ATitulo);
    // These take the object itself into the list.
    void Insert(int Index, TgbTitulo* ATitulo);
    void SetItems(int Index, TgbTitulo* ATitulo);  // frees the one it replaces
    TgbTitulo* Items(int Index) const;             // EListError out of range
    TgbTitulo* operator[](int Index) const { return Items(Index); }
    int IndexOf(const TgbTitulo* ATitulo) const;  // -1 when absent
    int Remove(TgbTitulo* ATitulo);               // frees it; its former index or -1
    void Clear();
    // From AStartAt on, the first slip of class AClass (or, not AExact, of a
    // class derived from it); -1 when none.
    int FindInstanceOf(std::string_view AClass, bool AExact = true, int AStartAt = 0) const;

private:
    std::vector<TgbTitulo*> itens_;
};

// ---- a collection file ----------------------------------------------------------------

class TgbCobranca : public rtl::TComponent {
    VCL_CLASS(TgbCobranca, rtl::TComponent)
public:
    explicit TgbCobranca(rtl::TComponent* AOwner = nullptr);

    std::string NomeArquivo;
    int NumeroArquivo = 0;
    rtl::TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    TgbTituloList& Titulos() { return titulos_; }
    const TgbTituloList& Titulos() const { return titulos_; }

    // Writes the remittance of Titulos to NomeArquivo through the rule of
    // the first slip's bank; True when the bank wrote it (only then is the
    // file written).
    bool GerarRemessa();
    // Reads the return NomeArquivo into Titulos; False for a file of fewer
    // than three lines or a bank that reads none.
    bool LerRetorno();
    // The file and each of its slips as text lines: a new list on every
    // call, owned by the caller.
    std::unique_ptr<rtl::TStringList> GerarRelatorio() const;
    std::unique_ptr<rtl::TStringList> Relatorio() const { return GerarRelatorio(); }

private:
    TgbTituloList titulos_;
};

// ---- the bank rules -------------------------------------------------------------------

// The contract of a bank-rule class ("TgbBanco" plus the bank code). A rule
// holds no state: each use makes an instance, calls one operation and frees
// it. An operation a class does not override is not published by it, and
// the lookup reports the caller's message for a missing operation.
class RegraBanco : public rtl::TObject {
    VCL_CLASS(RegraBanco, rtl::TObject)
public:
    virtual std::string GetNomeBanco();
    virtual std::string CalcularDigitoNossoNumero(const TgbTitulo& ATitulo);
    // The 25 characters of the bar code after its first 19.
    virtual std::string GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo);
    // Overwrites the prepared texts the bank prints its own way.
    virtual void FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                                std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco);
    virtual bool GerarRemessa(TgbCobranca& ACobranca, rtl::TStringList& Remessa);
    virtual bool LerRetorno(TgbCobranca& ACobranca, const rtl::TStringList& Retorno);
};

// The declarations a bank-rule class makes of its published operations:
// those of the slip, and those of the collection files.
#define GBCOB_OPERACOES_BOLETO                                                                                   \
    std::string GetNomeBanco() override;                                                                         \
    std::string CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) override;                                    \
    std::string GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) override;                                     \
    void FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero, \
                        std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) override;
#define GBCOB_OPERACOES_ARQUIVOS                                                   \
    bool GerarRemessa(TgbCobranca& ACobranca, rtl::TStringList& Remessa) override; \
    bool LerRetorno(TgbCobranca& ACobranca, const rtl::TStringList& Retorno) override;
#define GBCOB_OPERACOES_REGRA_BANCO GBCOB_OPERACOES_BOLETO GBCOB_OPERACOES_ARQUIVOS

namespace gbCob {

// Maps "TgbBanco" plus the code to the rule class; filled on first use with
// the 32 banks, nothing ever removed.
class TRegistroBancos {
public:
    using Fabrica = std::unique_ptr<RegraBanco> (*)();
    void Registrar(std::string NomeClasse, Fabrica Criar);
    Fabrica Procurar(std::string_view NomeClasse) const;  // nullptr when none; case ignored
    std::vector<std::string> Nomes() const;               // in registration order

private:
    std::vector<std::pair<std::string, Fabrica>> classes_;
};
TRegistroBancos& RegistroBancos();

// Runs Operacao on a new instance of the rule class for Codigo (three
// characters). No class: raises SemClasse; an operation the class does not
// publish: raises SemOperacao; both with %s filled by CodigoMensagem.
void UsarRegraBanco(std::string_view Codigo, std::string_view CodigoMensagem, std::string_view SemClasse,
                    std::string_view SemOperacao, const std::function<void(RegraBanco&)>& Operacao);
// The same, silent: false when there is no class or it does not publish the
// operation.
bool TentarRegraBanco(std::string_view Codigo, const std::function<void(RegraBanco&)>& Operacao);

// ---- field and check-digit routines the bank rules share --------------------------------
// The check-digit routines read every character as a decimal digit: any
// other raises the run time's conversion error.

// Exactly Tamanho characters: upper case, trimmed, accents folded, other
// signs blanked, cut or filled on the side away from the alignment.
std::string FormatarCampo(std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento);
// An edit mask ("!00\.000\.000\/0000\-00;0; ") filled with the value.
std::string FormatarMascara(std::string_view Mascara, std::string_view Valor);
// From the first minus sign or digit 1 to 9 on; empty when none.
std::string RemoverZerosEsquerda(std::string_view Texto);
std::string Modulo10(std::string_view Valor);
// Weights 2 to Base from the right; Resto gives the remainder (0 to 10).
std::string Modulo11(std::string_view Valor, int Base = 9, bool Resto = false);
std::string Modulo11Base9(std::string_view Valor);
// Remainder 0 gives 1 and 1 gives 0; Resto gives the remainder.
std::string Modulo11Alternativo(std::string_view Valor, int Base = 9, bool Resto = false);
std::string Modulo10Pesos1973(std::string_view Valor);
// Days from 1997-10-07, or from 2025-02-22 on 1000 plus the days since.
std::string CalcularFatorVencimento(rtl::TDateTime Data);

}  // namespace gbCob
