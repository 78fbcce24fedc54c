#pragma once
// The fiscal-document managers as the rooms below fiscal reach them: the
// interface both manager screens implement, the factory that picks the
// company's screen, the manager-server form a slip run keeps open, and the
// managers' global instances as the slip runs read them. Fiscal registers
// them all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/U_KORVA.h"
#include "vcl/Graphics.h"

namespace db {
class TQuery;
}
namespace U_KORVA {
struct TRetornoManager;
}
namespace rtl {
class TComponent;
class TStringList;
}  // namespace rtl
namespace vcl {
class TForm;
class TTabSheet;
}  // namespace vcl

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

// Where the point-of-sale work runs: the "Data_Base" queries (tcBDE) or the
// module's second connection (tcDBE).
enum TTipoConexao { tcBDE, tcDBE };

// The kind of document a coupon leaves as: NFC-e, the NF-e of a coupon, or
// the CF-e of the SAT.
enum TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// The coupon being sent: its id, its TX2 lines, its key, the situation the
// sending leaves and the kind of document.
struct TNFCe {
    double id_NFCe = 0;
    std::shared_ptr<rtl::TStringList> NFCe;
    std::string chave_acesso;
    std::string situacao;
    std::string descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = teNFCE;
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

// A manager's form as the slip runs read it: whether it is showing, its NF-e
// and NFS-e tabs and its progress log. `Form` is nullptr while the global
// instance is unassigned.
struct TGerenciadorEdoc {
    vcl::TForm* Form = nullptr;
    vcl::TTabSheet* TabSheetNFe = nullptr;
    vcl::TTabSheet* TabSheetNFSe = nullptr;
    std::function<void(const std::string& texto, vcl::TColor cor)> exibirLog;
};

namespace Aberturas {

// U_ControleTipoDocumento.criarTelaEdoc: the company's manager screen, new at
// every call and owned by the application.
struct criarTelaEdoc {
    static constexpr const char* Nome = "criarTelaEdoc";
    using Fabrica = IImplementsEdoc*(uint8_t tipo, double codigoEmpresa);
};

// U_ControleTipoDocumento's readers of the tax services' answers, as the
// inbound closing and the received-document queue use them: the situation of
// a document's key (a status or distribution answer), the answer to an NF-e
// event, and the state's time zone.
struct lerRetornoConsultaSituacao {
    static constexpr const char* Nome = "lerRetornoConsultaSituacao";
    using Fabrica = U_KORVA::TRetornoManager(const std::string& xml);
};
struct lerRetornoCancelamento {
    static constexpr const char* Nome = "lerRetornoCancelamento";
    using Fabrica = U_KORVA::TRetornoManager(const std::string& xml);
};
struct retornaFusoHorario {
    static constexpr const char* Nome = "retornaFusoHorario";
    using Fabrica = std::string(const std::string& UF);
};

// The manager-server form TF_eDoc created into its global F_eDoc; the caller
// frees it.
struct TF_eDoc {
    static constexpr const char* Nome = "TF_eDoc";
    using Fabrica = vcl::TForm*(rtl::TComponent* AOwner);
};

// The global instances of the manager-server form and of the native manager.
struct F_eDoc {
    static constexpr const char* Nome = "F_eDoc";
    using Fabrica = TGerenciadorEdoc();
};
struct F_eDoc_Nativo {
    static constexpr const char* Nome = "F_eDoc_Nativo";
    using Fabrica = TGerenciadorEdoc();
};

// The reader of a CT-e event answer (U_ControleTipoDocumento), for the
// received-document queue.
struct lerRetornoEventoCTe {
    static constexpr const char* Nome = "lerRetornoEventoCTe";
    using Fabrica = U_KORVA::TRetornoManager(const std::string& xml);
};

// The manager screen for the time of one action: the factory hands out a
// form owned by the application, which ends when this object goes.
class TelaEdoc {
public:
    TelaEdoc(uint8_t tipo, double empresa);
    ~TelaEdoc();
    TelaEdoc(const TelaEdoc&) = delete;
    TelaEdoc& operator=(const TelaEdoc&) = delete;
    IImplementsEdoc* operator->() const { return tela_; }

private:
    IImplementsEdoc* tela_;
};

}  // namespace Aberturas
