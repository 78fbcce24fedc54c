#pragma once
// The PIX data a bank slip carries: what its user fills to ask for a charge
// and what the charge gave back.
#include <string>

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
