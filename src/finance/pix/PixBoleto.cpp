#include "finance/pix/PixBoleto.h"

#include "finance/pix/PixCDLoc.h"
#include "finance/pix/PixCDPSPItau.h"
#include "rtl/Strings.h"

TConsultaImediata::TConsultaImediata()
    : QrCodePIX(new TQrCodePIX), CobCompleta(new pix::TACBrPIXCobCompleta), DadosPagamento(new TPagamentoPix) {}

TConsultaImediata::~TConsultaImediata() {
    delete QrCodePIX;
    delete CobCompleta;
    delete DadosPagamento;
}

namespace PixBoleto {

namespace {

TACBrPixCDAmbienteLoc AmbienteDe(int a) {
    return a == 1 ? ambProducao : a == 2 ? ambPreProducao : ambTeste;
}

// A client and its provider for one routine, freed when it returns.
struct TSessao {
    TPixCDLoc Cliente;
    TPixCDPSPItau Provedor;
    bool Configurado;
    explicit TSessao(const TConfiguracaoPix& cfg) : Configurado(ConfigurarPixCDLoc(Cliente, Provedor, cfg)) {}
    ~TSessao() { Cliente.SetPSP(nullptr); }
};

void PreencherDevedor(pix::TACBrPIXDevedor& d, const TCobranca& cob) {
    const std::string nome = rtl::Trim(cob.CompradorNome);
    if (nome.empty()) return;
    std::string doc;
    for (char c : cob.CompradorDocumento)
        if (c >= '0' && c <= '9') doc += c;
    if (doc.empty()) throw EACBrPixException("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
    d.nome = nome;
    if (doc.size() <= 11)
        d.cpf = doc;
    else
        d.cnpj = doc;
}

// The location id as the slip keeps it: in decimal, whatever it is.
std::string IdLocation(const pix::TACBrPIXLocationCompleta& loc) { return std::to_string(loc.id); }

// The copy-and-paste text the bank sent or, without it, the dynamic BR Code
// of the location's URL. With neither there is no QR code: a payload
// pointing at no URL could not be paid.
std::string QrCodeDe(TPixCDLoc& cliente, const std::string& copiaECola, const std::string& location) {
    if (!copiaECola.empty() || location.empty()) return copiaECola;
    return cliente.GerarQRCodeDinamico(location);
}

// The QR code of a created charge: its copy-and-paste text, or the dynamic
// BR Code of its location when the bank sent none.
TDadosQrCode DaCobranca(TPixCDLoc& cliente, const pix::TACBrPIXCobCompleta& c, const std::string& txid) {
    TDadosQrCode d;
    d.QrCode = QrCodeDe(cliente, rtl::Trim(c.pixCopiaECola), c.location);
    d.idLocation = IdLocation(c.loc);
    d.Location = c.location;
    d.IdTX = txid;
    return d;
}

// A location's values; its QR code is the given text or, when that is
// empty, the dynamic BR Code of its address.
TDadosQrCode DaLocation(TPixCDLoc& cliente, const pix::TACBrPIXLocationCompleta& loc, const std::string& qrCode) {
    TDadosQrCode d;
    d.QrCode = QrCodeDe(cliente, qrCode, loc.location);
    d.idLocation = IdLocation(loc);
    d.Location = loc.location;
    d.IdTX = loc.txid;
    return d;
}

}  // namespace

std::string NovoTxId() { return NovoGUID(true); }

TConfiguracaoPix ConfiguracaoDe(const TEmissaoQrCode& e) {
    TConfiguracaoPix c;
    c.ChavePIX = e.ChavePIX;
    c.RecebedorNome = e.RecebedorNome;
    c.RecebedorCEP = e.RecebedorCEP;
    c.RecebedorCidade = e.RecebedorCidade;
    c.RecebedorUF = e.RecebedorUF;
    c.Ambiente = e.Ambiente;
    c.TimeOut = e.TimeOut;
    c.CodigoBanco = e.CodigoBanco;
    c.ClientID = e.ClientID;
    c.ClientSecret = e.ClientSecret;
    c.ArqChavePrivada = e.ArqChavePrivada;
    c.ArqCertificado = e.ArqCertificado;
    return c;
}

TCobranca CobrancaDe(const TEmissaoQrCode& e, bool ComCobrancaImediata) {
    TCobranca c;
    c.CompradorDocumento = e.CompradorDocumento;
    c.CompradorNome = e.CompradorNome;
    c.Vencimento = e.Vencimento;
    c.DiasPagarAposVenc = e.DiasPagarAposVenc;
    c.ValorOriginal = e.ValorOriginal;
    c.MultaModaliade = e.MultaModaliade;
    c.MultaValorPerc = e.MultaValorPerc;
    c.JurosModaliade = e.JurosModaliade;
    c.JurosValorPerc = e.JurosValorPerc;
    c.DescontoModaliade = e.DescontoModaliade;
    c.DescontoValorPerc = e.DescontoValorPerc;
    c.QR_TXID = e.TXID;
    if (ComCobrancaImediata) {
        c.TempoExpiracao = e.TempoExpiracao;
        c.AlterarValor = e.AlterarValor;
        c.QR_IDLOCATION = e.idLocation;
        c.QR_LOCATION = e.Location;
    }
    return c;
}

bool ConfigurarPixCDLoc(TPixCDLoc& Cliente, TPixCDPSPItau& Provedor, const TConfiguracaoPix& cfg) {
    Cliente.Recebedor.SetNome(cfg.RecebedorNome);
    Cliente.Recebedor.SetCEP(cfg.RecebedorCEP);
    Cliente.Recebedor.SetCidade(cfg.RecebedorCidade);
    Cliente.Recebedor.SetUF(cfg.RecebedorUF);
    bool configurado = false;
    if (cfg.CodigoBanco == 341) {
        Cliente.SetPSP(&Provedor);
        Provedor.SetChavePIX(cfg.ChavePIX);
        Provedor.SetClientID(cfg.ClientID);
        Provedor.SetClientSecret(cfg.ClientSecret);
        Provedor.SetArquivoChavePrivada(cfg.ArqChavePrivada);
        Provedor.SetArquivoCertificado(cfg.ArqCertificado);
        configurado = true;
    }
    Cliente.Ambiente = AmbienteDe(cfg.Ambiente);
    Cliente.TimeOut = cfg.TimeOut;
    return configurado;
}

bool ConfigurarPixCD(TPixCDLoc& Cliente, TPixCDPSPItau& Provedor, const TConfiguracaoPix& cfg) {
    return ConfigurarPixCDLoc(Cliente, Provedor, cfg);
}

TDadosQrCode CriarLocationPix(const TConfiguracaoPix& cfg, const TCobranca&) {
    TSessao s(cfg);
    TDadosQrCode d;
    if (!s.Configurado) return d;
    TACBrPixEndPointLoc& loc = s.Provedor.epLoc;
    loc.LocSolicitada.Clear();
    const std::string txid = NovoTxId();
    if (!loc.CriarLocation(txid)) return d;
    return DaLocation(s.Cliente, loc.LocCompleta, rtl::Trim(loc.CopiaECola));
}

TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix& cfg, const TCobranca& cob) {
    TSessao s(cfg);
    TDadosQrCode d;
    if (!s.Configurado) return d;
    TACBrPixEndPointLoc& loc = s.Provedor.epLoc;
    loc.LocSolicitada.Clear();
    if (!loc.ConsultarLocation(cob.QR_IDLOCATION)) return d;
    return DaLocation(s.Cliente, loc.LocCompleta, "");
}

TDadosQrCode MontarQrCodeLocation(const TConfiguracaoPix& cfg, const TCobranca& cob) {
    TDadosQrCode d;
    if (cob.QR_IDLOCATION.empty() || cob.QR_LOCATION.empty()) return d;
    TPixCDLoc cliente;
    cliente.Recebedor.SetNome(cfg.RecebedorNome);
    cliente.Recebedor.SetCidade(cfg.RecebedorCidade);
    cliente.Recebedor.SetCEP(cfg.RecebedorCEP);
    d.Location = cob.QR_LOCATION;
    d.idLocation = cob.QR_IDLOCATION;
    d.IdTX = cob.QR_TXID;
    d.QrCode = cliente.GerarQRCodeDinamico(cob.QR_LOCATION, cob.QR_TXID);
    return d;
}

TDadosQrCode RecuperarQrCodeCobranca(const TConfiguracaoPix&, const TCobranca& cob, TPixCDLoc& Cliente) {
    TDadosQrCode d;
    if (cob.QR_TXID.empty() || cob.QR_LOCATION.empty()) return d;
    d.Location = cob.QR_LOCATION;
    d.idLocation = cob.QR_IDLOCATION;
    d.IdTX = cob.QR_TXID;
    try {
        d.QrCode = Cliente.GerarQRCodeDinamico(cob.QR_LOCATION, cob.QR_TXID);
    } catch (const rtl::Exception&) {
        d.QrCode.clear();
    }
    return d;
}

TDadosQrCode CriarCobrancaImediataPix(const TConfiguracaoPix& cfg, const TCobranca& cob) {
    TSessao s(cfg);
    TDadosQrCode d;
    if (!s.Configurado) return d;
    TACBrPixEndPointCob& ep = s.Provedor.epCob;
    ep.CobSolicitada.Clear();
    ep.CobSolicitada.chave = s.Provedor.ChavePIX();
    ep.CobSolicitada.expiracao = cob.TempoExpiracao;
    PreencherDevedor(ep.CobSolicitada.devedor, cob);
    ep.CobSolicitada.original = pix::ValorMonetario(cob.ValorOriginal);
    ep.CobSolicitada.modalidadeAlteracao = cob.AlterarValor;
    if (!cob.QR_TXID.empty() && ep.ConsultarCobrancaImediata(cob.QR_TXID) && ep.CobCompleta.status == pix::stcATIVA)
        d = RecuperarQrCodeCobranca(cfg, cob, s.Cliente);
    if (!d.QrCode.empty()) return d;
    d = {};
    const std::string txid = NovoTxId();
    if (ep.CriarCobrancaImediata(txid)) d = DaCobranca(s.Cliente, ep.CobGerada, txid);
    return d;
}

TDadosQrCode CriarCobrancaVencimentoPix(const TConfiguracaoPix& cfg, const TCobranca& cob) {
    TSessao s(cfg);
    TDadosQrCode d;
    if (!s.Configurado) return d;
    TACBrPixEndPointCobV& ep = s.Provedor.epCobV;
    pix::TACBrPIXCobVSolicitada& c = ep.CobVSolicitada;
    c.Clear();
    c.chave = s.Provedor.ChavePIX();
    c.dataDeVencimento = cob.Vencimento;
    c.validadeAposVencimento = cob.DiasPagarAposVenc;
    PreencherDevedor(c.devedor, cob);
    c.original = pix::ValorMonetario(cob.ValorOriginal);
    c.multa = {cob.MultaModaliade, pix::ValorMonetario(cob.MultaValorPerc)};
    c.juros = {cob.JurosModaliade, pix::ValorMonetario(cob.JurosValorPerc)};
    c.desconto.modalidade = cob.DescontoModaliade;
    // Modalities 1 and 2 give the discount up to a date: the due date.
    if (cob.DescontoModaliade == 1 || cob.DescontoModaliade == 2)
        c.descontoDataFixa.push_back({cob.Vencimento, pix::ValorMonetario(cob.DescontoValorPerc)});
    else
        c.desconto.valorPerc = pix::ValorMonetario(cob.DescontoValorPerc);
    const std::string txid = NovoTxId();
    if (ep.CriarCobranca(txid)) d = DaCobranca(s.Cliente, ep.CobVGerada, txid);
    return d;
}

bool CancelarCobrancaVencimento(const TConfiguracaoPix& cfg, const TCobranca& cob) {
    TSessao s(cfg);
    if (!s.Configurado) return false;
    TACBrPixEndPointCobV& ep = s.Provedor.epCobV;
    ep.CobVRevisada.Clear();
    ep.CobVRevisada.status = pix::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    return ep.RevisarCobranca(cob.QR_TXID);
}

bool ConsultarPagamentoPix(const TConfiguracaoPix& cfg, const TCobranca& cob, TDadosPagamento& Pagamento,
                           pix::TACBrPIXCobCompleta& CobLida) {
    Pagamento = {};
    TSessao s(cfg);
    if (!s.Configurado || cob.QR_TXID.empty()) return false;
    TACBrPixEndPointCob& ep = s.Provedor.epCob;
    if (!ep.ConsultarCobrancaImediata(cob.QR_TXID)) return false;
    const pix::TACBrPIXCobCompleta& c = ep.CobCompleta;
    Pagamento.Status = c.status;
    Pagamento.Retorno = c.AsJSON();
    if (c.status == pix::stcCONCLUIDA && !c.pix.empty()) {
        Pagamento.Valor = c.pix.front().valor;
        Pagamento.endToEndId = c.pix.front().endToEndId;
        Pagamento.DataHora = c.pix.front().horario;
    }
    CobLida = c;
    return true;
}

}  // namespace PixBoleto
