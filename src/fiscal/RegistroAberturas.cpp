// The fiscal-document managers the rooms below fiscal open and read.
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/Aberturas.h"
#include "vcl/Forms.h"

namespace {

// The result borrows the form: its log callback keeps the bare pointer m, so it must not be called
// once that form is destroyed.
TGerenciadorEdoc Gerenciador(TF_eDoc_Base* m) {
    // A null form gives a default manager, before the tab sheets are read through the pointer.
    if (!m) return {};
    return {m, m->TabSheetNFe, m->TabSheetNFSe,
            [m](const std::string& texto, vcl::TColor cor) { m->exibirLog(texto, cor); }};
}

}  // namespace

FAT_REGISTRO_ABERTURAS(fiscal) {
    Aberturas::Registra<Aberturas::criarTelaEdoc>(&U_ControleTipoDocumento::criarTelaEdoc);
    Aberturas::Registra<Aberturas::lerRetornoConsultaSituacao>(&U_ControleTipoDocumento::lerRetornoConsultaSituacao);
    Aberturas::Registra<Aberturas::lerRetornoCancelamento>(&U_ControleTipoDocumento::lerRetornoCancelamento);
    Aberturas::Registra<Aberturas::retornaFusoHorario>(&U_ControleTipoDocumento::retornaFusoHorario);
    // The leading :: picks the global form class and variable; the same names under Aberturas
    // serve as registration keys.
    Aberturas::Registra<Aberturas::TF_eDoc>(
        [](rtl::TComponent* AOwner) -> vcl::TForm* { return vcl::CreateForm<::TF_eDoc>(AOwner, ::F_eDoc); });
    // The global is read when the lambda runs, not at registration, so a form created later is
    // still found.
    Aberturas::Registra<Aberturas::F_eDoc>([] { return Gerenciador(::F_eDoc); });
    Aberturas::Registra<Aberturas::F_eDoc_Nativo>([] { return Gerenciador(::F_eDoc_Nativo); });
    Aberturas::Registra<Aberturas::lerRetornoEventoCTe>(&U_ControleTipoDocumento::lerRetornoEventoCTe);
}
