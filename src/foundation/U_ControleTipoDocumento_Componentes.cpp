// The company's e-Doc parameters and the set-up of the fiscal-document
// components.
#include "foundation/U_ControleTipoDocumento_Componentes.h"

#include <memory>

#include "db/Query.h"
#include "edoc/Components.h"
#include "rtl/Files.h"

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
    // A company that names no certificate keeps the one of the settings
    // file: the file is where many plants name it, and an empty parameter
    // would leave the component without any.
    if (!CaminhoCertificado.empty()) c.CaminhoCertificado = CaminhoCertificado;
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
