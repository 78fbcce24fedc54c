// The company's e-Doc parameters, the factory of the manager screens and the
// set-up of the fiscal-document components.
#include "fiscal/U_ControleTipoDocumento.h"

#include <memory>

#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "vcl/Forms.h"

int32_t IImplementsEdoc::QueryInterface(const std::string& iid, void** obj) {
    if (iid == IID) {
        *obj = this;
        return 0;
    }
    *obj = nullptr;
    return int32_t(0x80004002);
}

namespace U_ControleTipoDocumento {

std::string Mensageiro;
std::string CNPJEmpresa;
std::string UFEmpresa;
std::string CaminhoCertificado;
std::string SenhaCertificado;
std::string ArquivoLogo;

namespace {

// The company's parameter row; nullptr when it has none.
std::unique_ptr<db::TQuery> Parametros(double codigoEmpresa) {
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName("data_base");
    q->SQL().Add("SELECT E.UF UF, KORVA.SO_NUMERO(E.CGC) CNPJ, P.CAMINHO_CERTIFICADO CaminhoCertificado,");
    q->SQL().Add("       P.SENHA_CERTIFICADO SenhaCertificado, P.MENSAGEIRO, P.ARQUIVO_LOGO");
    q->SQL().Add("  FROM KORVA_NFE.PARAMETROS P, KORVA_FIS.EMPRESA E");
    q->SQL().Add(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    q->SQL().Add("   AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA");
    q->ParamByName("P_CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    q->Open();
    return q;
}

std::string Campo(db::TQuery& q, const char* nome) { return q.IsEmpty() ? std::string() : q.FieldByName(nome).AsString(); }

// The steps every kind shares; false when the kind's file is missing.
bool Configurar(edoc::TspdComponente& c, const char* arquivo) {
    const std::string nome = rtl::ApplicationDir() + arquivo;
    if (!rtl::FileExists(nome)) return false;
    c.AtualizarArquivoServidores = false;
    c.LoadConfig(nome);
    c.CNPJ = CNPJEmpresa;
    c.UF = UFEmpresa;
    c.CaminhoCertificado = CaminhoCertificado;
    c.SenhaCertificado = SenhaCertificado;
    return true;
}

void Logotipo(edoc::TConfiguracaoImpressao& impressao) {
    if (!ArquivoLogo.empty()) impressao.LogotipoEmitente = ArquivoLogo;
}

template <class T>
std::unique_ptr<T> Criar(int codigoEmpresa, void (*configurar)(T&)) {
    auto c = std::make_unique<T>(nullptr);
    carregarParametrosEdoc(codigoEmpresa);
    configurar(*c);
    return c;
}

}  // namespace

void carregarParametrosEdoc(double codigoEmpresa) {
    auto q = Parametros(codigoEmpresa);
    Mensageiro = Campo(*q, "MENSAGEIRO");
    CNPJEmpresa = Campo(*q, "CNPJ");
    UFEmpresa = Campo(*q, "UF");
    CaminhoCertificado = Campo(*q, "CaminhoCertificado");
    SenhaCertificado = Campo(*q, "SenhaCertificado");
    ArquivoLogo = Campo(*q, "ARQUIVO_LOGO");
}

std::string retornaMensageiro(int codigoEmpresa) { return Campo(*Parametros(codigoEmpresa), "MENSAGEIRO"); }

IImplementsEdoc* criarTelaEdoc(uint8_t, double codigoEmpresa) {
    carregarParametrosEdoc(codigoEmpresa);
    if (Mensageiro == "M") {
        vcl::CreateForm<TF_eDoc>(vcl::Application, F_eDoc);
        return F_eDoc;
    }
    F_eDoc_Nativo = nullptr;
    vcl::CreateForm<TF_eDoc_Nativo>(vcl::Application, F_eDoc_Nativo);
    if (F_eDoc_Nativo->FalhouCriacao()) {
        // Its error was shown as the creation stopped; a screen without its
        // settings is not handed out.
        F_eDoc_Nativo->Free();
        F_eDoc_Nativo = nullptr;
        throw rtl::EAbort();
    }
    configurarComponenteNFe(*F_eDoc_Nativo->spdNFe);
    configurarComponenteCTe(*F_eDoc_Nativo->spdCTe);
    configurarComponenteMDFe(*F_eDoc_Nativo->spdMDFe);
    return F_eDoc_Nativo;
}

void configurarComponenteNFe(edoc::TspdNFe& componente) {
    if (Configurar(componente, "nfeConfig.ini")) Logotipo(componente.DanfeSettings);
}
void configurarComponenteNFCe(edoc::TspdNFCe& componente) {
    if (Configurar(componente, "nfceConfig.ini")) Logotipo(componente.DanfceSettings);
}
void configurarComponenteCTe(edoc::TspdCTe& componente) {
    if (Configurar(componente, "cteConfig.ini")) Logotipo(componente.DacteSettings);
}
void configurarComponenteMDFe(edoc::TspdMDFe& componente) {
    if (Configurar(componente, "mdfeConfig.ini")) Logotipo(componente.DamdfeSettings);
}

std::unique_ptr<edoc::TspdNFe> criarComponenteNFe(int codigoEmpresa) {
    return Criar<edoc::TspdNFe>(codigoEmpresa, configurarComponenteNFe);
}
std::unique_ptr<edoc::TspdCTe> criarComponenteCTe(int codigoEmpresa) {
    return Criar<edoc::TspdCTe>(codigoEmpresa, configurarComponenteCTe);
}
std::unique_ptr<edoc::TspdNFCe> criarComponenteNFCe(int codigoEmpresa) {
    return Criar<edoc::TspdNFCe>(codigoEmpresa, configurarComponenteNFCe);
}

}  // namespace U_ControleTipoDocumento
