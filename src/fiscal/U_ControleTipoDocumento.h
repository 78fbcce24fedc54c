#pragma once
// The fiscal-document managers as the rest of the module sees them: the
// interface both manager screens implement, the factory that picks the
// company's screen, the set-up of the fiscal-document components and the
// parsers of the tax services' answers.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"

namespace rtl {
class TStringList;
}
namespace db {
class TQuery;
}
namespace edoc {
class TspdNFe;
class TspdNFCe;
class TspdCTe;
class TspdMDFe;
}  // namespace edoc

// What the manager showed of one NF-e after it closed.
struct TNFe {
    int id_nota = 0;
    // The document's TX2 text while a manager builds and sends it; not set
    // in the result of gerenciarNFe.
    std::shared_ptr<rtl::TStringList> NFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

// The manager screens' common face. The operations keep the interface's slot
// order after the three slots of IInterface. The screens are forms owned by
// the application: they count no references, so dropping the last reference
// never frees one.
class IImplementsEdoc {
public:
    static constexpr const char* IID = "{1851FACA-EBFC-4AA1-AF01-9E543CEF22BA}";

    // ---- IInterface ---------------------------------------------------------
    // 0 and the interface for IID, else E_NOINTERFACE (0x80004002).
    virtual int32_t QueryInterface(const std::string& iid, void** obj);
    virtual int32_t _AddRef() { return -1; }
    virtual int32_t _Release() { return -1; }

    // ---- the managers' operations ------------------------------------------
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const std::string& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    virtual void fncSetIdentificador(const std::string& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    virtual db::TQuery* selecionarNFe() = 0;
    virtual db::TQuery* selecionarCTe() = 0;

protected:
    ~IImplementsEdoc() = default;
};

namespace U_ControleTipoDocumento {

// ---- the company's e-Doc parameters (the last company loaded; they go with
// the module when it unloads) ---------------------------------------------------
extern std::string Mensageiro;
extern std::string CNPJEmpresa;
extern std::string UFEmpresa;
extern std::string CaminhoCertificado;
extern std::string SenhaCertificado;  // a secret: never logged nor shown
extern std::string ArquivoLogo;

// ---- factory ------------------------------------------------------------------
// The company's manager screen, new at every call and owned by the
// application: TF_eDoc when MENSAGEIRO is exactly "M", TF_eDoc_Nativo
// otherwise (with its NF-e, CT-e and MDF-e components set up). `tipo` is not
// read.
IImplementsEdoc* criarTelaEdoc(uint8_t tipo, double codigoEmpresa);
void carregarParametrosEdoc(double codigoEmpresa);
// MENSAGEIRO alone; the globals are left as they are.
std::string retornaMensageiro(int codigoEmpresa);

// ---- component set-up -------------------------------------------------------------
// From the kind's file beside the host executable and the globals; a missing
// file leaves the component as it was, silently.
void configurarComponenteNFe(edoc::TspdNFe& componente);
void configurarComponenteNFCe(edoc::TspdNFCe& componente);
void configurarComponenteCTe(edoc::TspdCTe& componente);
void configurarComponenteMDFe(edoc::TspdMDFe& componente);
// A component without owner, set up for the company; the caller owns it.
std::unique_ptr<edoc::TspdNFe> criarComponenteNFe(int codigoEmpresa);
std::unique_ptr<edoc::TspdCTe> criarComponenteCTe(int codigoEmpresa);
std::unique_ptr<edoc::TspdNFCe> criarComponenteNFCe(int codigoEmpresa);

// ---- tax-service answers ------------------------------------------------------------
// Each reads the answer XML's root children by their exact names (a later
// match overwrites an earlier one), dates as dd/mm/yyyy hh:nn:ss, and keeps
// the whole answer in XML. Text that is not well-formed raises.
U_KORVA::TRetornoManager lerRetornoSefaz(const std::string& xml);
// Raises unless the root has cStat and xMotivo.
U_KORVA::TRetornoManager lerRetornoLote(const std::string& xml);
U_KORVA::TRetornoRecibo lerRetornoRecibo(const std::string& xml, int quantidade);
U_KORVA::TRetornoManager lerRetornoEvento(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoEventoCTe(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoCancelamento(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoInutilizacao(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoConsultaSituacao(const std::string& xml);
// The first docZip of the distribution batch, as the answer carries it.
std::string lerRetornoDistribuicaoDFe(const std::string& xml);

// The situation letter of a tax-service status code.
std::string converterStatusSituacao(int cStat);
// "2026-03-02T10:15:30-03:00" -> "02/03/2026 10:15:30" (the offset dropped
// without shifting the time); "" for an empty text.
std::string formatarDataHoraSefaz(const std::string& dataHora);
// "yyyy-mm-ddThh:nn:ss" followed by sufixo.
std::string formatarDataHoraUTC(const std::string& sufixo, rtl::TDateTime data);
// The text after inicio, less the one character that follows it, up to fim;
// "" when inicio is absent or fim is missing or comes first.
std::string extrairTextoEntre(const std::string& texto, const std::string& inicio, const std::string& fim);
// KORVA_MAT.ESTADO.FUSO_HORARIO of the state; "" without a row.
std::string retornaFusoHorario(const std::string& UF);
// The temporary folder with its trailing delimiter.
std::string retornaDiretorioTemporario();

}  // namespace U_ControleTipoDocumento
