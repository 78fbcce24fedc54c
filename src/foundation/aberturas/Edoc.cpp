#include "foundation/aberturas/Edoc.h"

int32_t IImplementsEdoc::QueryInterface(const std::string& iid, void** obj) {
    if (iid == IID) {
        *obj = this;
        return 0;
    }
    *obj = nullptr;
    return int32_t(0x80004002);
}
