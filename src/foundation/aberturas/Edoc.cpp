/*
 * Answers interface queries for the manager screens and ties one screen's lifetime to a TelaEdoc
 * object.
 */
#include "foundation/aberturas/Edoc.h"

#include "foundation/Aberturas.h"
#include "rtl/Classes.h"

int32_t IImplementsEdoc::QueryInterface(const std::string& iid, void** obj) {
    if (iid == IID) {
        *obj = this;
        return 0;
    }
    *obj = nullptr;
    return int32_t(0x80004002);
}

namespace Aberturas {

TelaEdoc::TelaEdoc(uint8_t tipo, double empresa) : tela_(Abre<criarTelaEdoc>(tipo, empresa)) {}

TelaEdoc::~TelaEdoc() {
    // The interface is no component, so the cast finds the form behind it; null is skipped.
    if (auto* form = dynamic_cast<rtl::TComponent*>(tela_)) form->Free();
}

}  // namespace Aberturas
