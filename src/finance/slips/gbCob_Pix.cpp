// The PIX charges of a slip: its location, immediate and due-date charges,
// and the reading of location and payment, through the PIX routines.
#include "finance/pix/PixBoleto.h"
#include "finance/slips/gbCob.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

void Limpar(TQrCodePIX& q) {
    q.idLocation.clear();
    q.Location.clear();
    q.QrCode.clear();
    q.IdTX.clear();
}

void Receber(TQrCodePIX& q, const PixBoleto::TDadosQrCode& d) {
    q.idLocation = d.idLocation;
    q.Location = d.Location;
    q.QrCode = d.QrCode;
    q.IdTX = d.IdTX;
}

// The no-PIX step of the generating operations: without Gerar 1 the
// slip's QR values are emptied.
bool SemPix(TgbTitulo& t) {
    if (t.EmissaoQrCode.Gerar == 1) return false;
    Limpar(t.QRCodePix);
    return true;
}

// idLocation read as a whole number; false when it is none.
bool IdNumerico(const std::string& id, long long& n) {
    const std::string t = rtl::Trim(id);
    if (t.empty()) return false;
    size_t fim = 0;
    try {
        n = std::stoll(t, &fim);
    } catch (const std::exception&) {
        return false;
    }
    return fim == t.size();
}

// The slip's location read again into its QR values.
void LerLocation(TgbTitulo& t) {
    t.EmissaoQrCode.TXID.clear();
    const auto d = PixBoleto::ConsultarLocationPix(PixBoleto::ConfiguracaoDe(t.EmissaoQrCode),
                                                   PixBoleto::CobrancaDe(t.EmissaoQrCode, true));
    Receber(t.QRCodePix, d);
}

}  // namespace

TQrCodePIX& TgbTitulo::GerarLocationPix() {
    if (SemPix(*this)) return QRCodePix;
    const auto cfg = PixBoleto::ConfiguracaoDe(EmissaoQrCode);
    const auto cob = PixBoleto::CobrancaDe(EmissaoQrCode, true);
    QRCodePix.IdTX = EmissaoQrCode.TXID;
    if (!rtl::Trim(EmissaoQrCode.idLocation).empty()) {
        // A known location: its QR code is rebuilt here, with no request.
        const auto d = PixBoleto::MontarQrCodeLocation(cfg, cob);
        QRCodePix.QrCode = d.QrCode;
        QRCodePix.idLocation = d.idLocation;
        QRCodePix.Location = d.Location;
        if (!rtl::Trim(d.IdTX).empty()) QRCodePix.IdTX = d.IdTX;
        return QRCodePix;
    }
    EmissaoQrCode.TXID.clear();
    Receber(QRCodePix, PixBoleto::CriarLocationPix(cfg, cob));
    return QRCodePix;
}

TQrCodePIX& TgbTitulo::GerarCobrancaImediataPix() {
    if (SemPix(*this)) return QRCodePix;
    const auto cfg = PixBoleto::ConfiguracaoDe(EmissaoQrCode);
    const auto cob = PixBoleto::CobrancaDe(EmissaoQrCode, true);
    QRCodePix.QrCode.clear();
    EmissaoQrCode.TXID.clear();
    Receber(QRCodePix, PixBoleto::CriarCobrancaImediataPix(cfg, cob));
    return QRCodePix;
}

TQrCodePIX& TgbTitulo::GerarCobrancaPix() {
    if (SemPix(*this)) return QRCodePix;
    const auto cfg = PixBoleto::ConfiguracaoDe(EmissaoQrCode);
    const auto cob = PixBoleto::CobrancaDe(EmissaoQrCode, false);
    if (!EmissaoQrCode.TXID.empty()) {
        // The charge it replaces is taken down first, whatever comes of it.
        try {
            PixBoleto::CancelarCobrancaVencimento(cfg, cob);
        } catch (const std::exception&) {
        }
    }
    EmissaoQrCode.TXID.clear();
    Receber(QRCodePix, PixBoleto::CriarCobrancaVencimentoPix(cfg, cob));
    return QRCodePix;
}

TQrCodePIX& TgbTitulo::ConsultarLocation() {
    if (EmissaoQrCode.Gerar != 1) return QRCodePix;
    try {
        QRCodePix.QrCode.clear();
        long long id = 0;
        if (!IdNumerico(EmissaoQrCode.idLocation, id))
            throw rtl::EConvertError("'" + EmissaoQrCode.idLocation + "' is not a valid integer value");
        if (id > 0) LerLocation(*this);
    } catch (const std::exception&) {
    }
    return QRCodePix;
}

std::unique_ptr<TConsultaImediata> TgbTitulo::ConsultarCobrancaImediataTXId() {
    auto r = std::make_unique<TConsultaImediata>();
    if (EmissaoQrCode.Gerar != 1) return r;
    try {
        QRCodePix.QrCode.clear();
        long long id = 0;
        if (!IdNumerico(EmissaoQrCode.idLocation, id)) return r;
        std::string txidLido;
        if (id > 0) {
            LerLocation(*this);
            txidLido = QRCodePix.IdTX;
        }
        *r->QrCodePIX = QRCodePix;
        r->ConsultaJson = txidLido;
        if (!QRCodePix.IdTX.empty()) {
            EmissaoQrCode.TXID = QRCodePix.IdTX;
            PixBoleto::TDadosPagamento pagamento;
            pix::TACBrPIXCobCompleta lida;
            PixBoleto::ConsultarPagamentoPix(PixBoleto::ConfiguracaoDe(EmissaoQrCode),
                                             PixBoleto::CobrancaDe(EmissaoQrCode, true), pagamento, lida);
            r->DadosPagamento->endToEndId = pagamento.endToEndId;
            r->DadosPagamento->Valor = pagamento.Valor;
            r->DadosPagamento->DataHora = pagamento.DataHora;
            r->DadosPagamento->Status = pagamento.Status;
            r->DadosPagamento->Retorno = pagamento.Retorno;
            r->RetornoJson = lida.AsJSON();
            *r->CobCompleta = lida;
        }
    } catch (const std::exception&) {
    }
    return r;
}
