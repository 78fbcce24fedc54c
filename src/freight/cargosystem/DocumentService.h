#pragma once
// The binding of one of the NF-e, CT-e and MDF-e clients: its interface
// description, its registration and its factory. The registration block
// runs once, on the first initialisation or the first call of the factory,
// whichever comes first, and only after the client it builds on; finalising
// only steps the counter back, since nothing is ever unregistered.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "freight/cargosystem/Catalogue.h"

namespace cargosystem {

template <class I, class Proxy>
class DocumentService {
public:
    DocumentService(ServiceBinding binding, Service service, const std::vector<OperationDecl>& (*operations)(),
                    const Catalogue& (*parameters)(), void (*registerBefore)())
        : binding_(binding),
          service_(service),
          operations_(operations),
          parameters_(parameters),
          registerBefore_(registerBefore),
          info_(MakeInterfaceInfo(binding.interfaceName, operations(),
                                  [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
                                      return std::make_shared<Proxy>(std::move(rio), I::InterfaceInfo());
                                  })) {}

    const net::InterfaceTypeInfo& Info() const { return info_; }

    void Ensure() {
        std::call_once(once_, [this] {
            registerBefore_();
            RegisterInterface(info_, binding_, operations_());
            RegisterServiceTypes(service_, {&parameters_()});
        });
    }
    void Initialize() {
        if (count_++ == 0) Ensure();
    }
    void Finalize() {
        if (count_ > 0) --count_;
    }

    std::shared_ptr<I> Get(bool useWSDL, const std::string& addr, std::shared_ptr<net::THTTPRIO> httpRio) {
        Ensure();
        return GetService<I>(binding_, useWSDL, addr, std::move(httpRio));
    }

private:
    ServiceBinding binding_;
    Service service_;
    const std::vector<OperationDecl>& (*operations_)();
    const Catalogue& (*parameters_)();
    void (*registerBefore_)();
    net::InterfaceTypeInfo info_;
    std::once_flag once_;
    int count_ = 0;
};

}  // namespace cargosystem
