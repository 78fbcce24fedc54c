#pragma once
// The PIX data a bank slip carries (what its user fills to ask for a charge
// and what the charge gave back) and the stateless routines that reach the
// bank's PIX API for it: each makes its own client and provider and frees
// them before it returns, so every call authenticates anew.
#include <memory>
#include <string>

#include "pix/Cobranca.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"

// Settings and charge data of a slip's PIX QR code; all empty or zero when made.
class TEmissaoQrCode : public rtl::TObject {
    VCL_CLASS(TEmissaoQrCode, rtl::TObject)
public:
    int Gerar = 0;  // 1: the slip gets a PIX charge
    std::string ChavePIX;
    std::string RecebedorNome;
    std::string RecebedorCEP;
    std::string RecebedorCidade;
    std::string RecebedorUF;
    int Ambiente = 0;  // 0 sandbox, 1 production, 2 pre-production
    int TimeOut = 0;   // milliseconds; 0: the HTTP layer's own
    double CodigoBanco = 0;
    std::string ClientID;
    std::string ClientSecret;
    std::string ArqChavePrivada;
    std::string ArqCertificado;
    std::string CompradorDocumento;
    std::string CompradorNome;
    rtl::TDateTime Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    double ValorAbatimento = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;  // seconds
    bool AlterarValor = false;
    std::string TXID;
    std::string idLocation;
    std::string Location;
};

// What a PIX charge of the slip gave back.
class TQrCodePIX : public rtl::TObject {
    VCL_CLASS(TQrCodePIX, rtl::TObject)
public:
    std::string idLocation;
    std::string Location;
    std::string QrCode;  // the BR Code text printed as the QR code
    std::string IdTX;
};

// A payment of an immediate charge as read back.
class TPagamentoPix : public rtl::TObject {
    VCL_CLASS(TPagamentoPix, rtl::TObject)
public:
    std::string endToEndId;
    double Valor = 0;
    rtl::TDateTime DataHora;
    pix::TACBrPIXStatusCobranca Status = pix::stcNENHUM;
    std::string Retorno;  // the charge as JSON
};

// The result of a payment query; its receiver owns it.
class TConsultaImediata : public rtl::TObject {
    VCL_CLASS(TConsultaImediata, rtl::TObject)
public:
    TConsultaImediata();
    ~TConsultaImediata() override;
    TQrCodePIX* QrCodePIX;
    pix::TACBrPIXCobCompleta* CobCompleta;
    TPagamentoPix* DadosPagamento;
    std::string ConsultaJson;
    std::string RetornoJson;
};

class TPixCDLoc;
class TPixCDPSPItau;

namespace PixBoleto {

struct TConfiguracaoPix {
    std::string ChavePIX, RecebedorNome, RecebedorCEP, RecebedorCidade, RecebedorUF;
    int Ambiente = 0, TimeOut = 0;
    double CodigoBanco = 0;
    std::string ClientID, ClientSecret, ArqChavePrivada, ArqCertificado;
};

struct TCobranca {
    std::string CompradorDocumento, CompradorNome;
    rtl::TDateTime Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;
    bool AlterarValor = false;
    std::string QR_TXID, QR_IDLOCATION, QR_LOCATION;
};

struct TDadosQrCode {
    std::string idLocation, Location, QrCode, IdTX;
};

struct TDadosPagamento {
    std::string endToEndId;
    double Valor = 0;
    rtl::TDateTime DataHora;
    pix::TACBrPIXStatusCobranca Status = pix::stcNENHUM;
    std::string Retorno;
};

// 32 upper-case hex digits of a new GUID.
std::string NovoTxId();

TConfiguracaoPix ConfiguracaoDe(const TEmissaoQrCode& e);
// ComCobrancaImediata: with the expiry, the changeable amount and the known
// location, which a due-date charge does not use.
TCobranca CobrancaDe(const TEmissaoQrCode& e, bool ComCobrancaImediata);

// The client's receiver, environment and time-out; the provider only for
// bank 341 (false for any other). ConfigurarPixCD does the same for the
// charge endpoints, which share the client's pipeline.
bool ConfigurarPixCDLoc(TPixCDLoc& Cliente, TPixCDPSPItau& Provedor, const TConfiguracaoPix& cfg);
bool ConfigurarPixCD(TPixCDLoc& Cliente, TPixCDPSPItau& Provedor, const TConfiguracaoPix& cfg);
TDadosQrCode RecuperarQrCodeCobranca(const TConfiguracaoPix& cfg, const TCobranca& cob, TPixCDLoc& Cliente);
TDadosQrCode CriarLocationPix(const TConfiguracaoPix& cfg, const TCobranca& cob);
TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix& cfg, const TCobranca& cob);
TDadosQrCode MontarQrCodeLocation(const TConfiguracaoPix& cfg, const TCobranca& cob);
TDadosQrCode CriarCobrancaImediataPix(const TConfiguracaoPix& cfg, const TCobranca& cob);
TDadosQrCode CriarCobrancaVencimentoPix(const TConfiguracaoPix& cfg, const TCobranca& cob);
bool CancelarCobrancaVencimento(const TConfiguracaoPix& cfg, const TCobranca& cob);
bool ConsultarPagamentoPix(const TConfiguracaoPix& cfg, const TCobranca& cob, TDadosPagamento& Pagamento,
                           pix::TACBrPIXCobCompleta& CobLida);

}  // namespace PixBoleto
