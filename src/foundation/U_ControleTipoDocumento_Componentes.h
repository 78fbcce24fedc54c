#pragma once
// The company's e-Doc parameters and the set-up of the fiscal-document
// components from them: it configures platform components only, so the
// screens below fiscal that use a component (the DANFE export) reach it
// here. The rest of the unit, the managers' factory and the answer parsers,
// is fiscal's (fiscal/U_ControleTipoDocumento.h, which includes this).
#include <memory>
#include <string>

namespace edoc {
class TspdNFe;
class TspdNFCe;
class TspdCTe;
class TspdMDFe;
}  // namespace edoc

namespace U_ControleTipoDocumento {

// ---- the company's e-Doc parameters (the last company loaded; they go with
// the module when it unloads) ---------------------------------------------------
extern std::string Mensageiro;
extern std::string CNPJEmpresa;
extern std::string UFEmpresa;
extern std::string CaminhoCertificado;
extern std::string SenhaCertificado;  // a secret: never logged nor shown
extern std::string ArquivoLogo;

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

}  // namespace U_ControleTipoDocumento
