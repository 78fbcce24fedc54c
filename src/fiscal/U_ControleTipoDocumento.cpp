// The factory of the manager screens.
#include "fiscal/U_ControleTipoDocumento.h"

#include "edoc/Components.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"

namespace U_ControleTipoDocumento {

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

}  // namespace U_ControleTipoDocumento
