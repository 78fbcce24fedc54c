#pragma once
// The registry glue of the cargo-system clients: the tables in which every
// contract group, the envelopes, the enumerations and each service's
// operations describe themselves, and the registration that reads them.
#include <utility>
#include <vector>

#include "freight/cargosystem/Conventions.h"
#include "net/Registry.h"

namespace cargosystem {

// A list type or enumeration. clrNamespace nullptr: the serialization-arrays
// namespace.
struct TypeEntry {
    const net::TypeInfo& (*info)();
    const char* clrNamespace;
    const char* xmlName;
    unsigned services;
};

// A contract with the item element names of its list members.
struct ContractEntry {
    const net::ClassTypeInfo& (*info)();
    const char* clrNamespace;
    const char* xmlName;
    unsigned services;
    std::vector<std::pair<const char*, const char*>> itemNames;  // member, item element
};

struct Catalogue {
    std::vector<ContractEntry> contracts;
    std::vector<TypeEntry> lists;
};

template <class E>
const net::TypeInfo& EnumOf() {
    return NetEnumInfo(E{});
}
template <class X>
const net::TypeInfo& ListOf() {
    return net::ListTypeOf<X>();
}

// One operation parameter. Registered parameters carry their namespace
// (nullptr: the default service namespace), item element and flags.
struct ParamDecl {
    const char* name;
    bool registered = false;
    const char* ns = nullptr;
    const char* itemName = nullptr;
    unsigned flags = 0;
};

struct OperationDecl {
    const char* name;
    std::vector<ParamDecl> params;
};

inline constexpr const char* kArrays = ns::SerializationArrays;

net::InterfaceTypeInfo MakeInterfaceInfo(const char* name, const std::vector<OperationDecl>& ops,
                                         std::function<std::shared_ptr<void>(std::shared_ptr<net::THTTPRIO>)> proxy);

// The interface with its SOAP action, document style and every operation
// with its result element and registered parameters.
void RegisterInterface(const net::InterfaceTypeInfo& type, const ServiceBinding& binding,
                       const std::vector<OperationDecl>& ops);

// The tables of the contract groups, the envelopes and the enumerations.
const Catalogue& LoadIntegrationCatalogue();
const Catalogue& ShipmentCatalogue();
const Catalogue& FleetFinanceCatalogue();
const Catalogue& PeoplePlaceCatalogue();
const Catalogue& OrderProductInvoiceCatalogue();
const Catalogue& CTeDocumentCatalogue();
const Catalogue& CTeWebServiceCatalogue();
const Catalogue& FreightTaxCatalogue();
const Catalogue& OtherLoadsCatalogue();
const Catalogue& LoadOrderCatalogue();
const Catalogue& NFeCatalogue();
const Catalogue& CTeServiceCatalogue();
const Catalogue& MDFeCatalogue();
const Catalogue& EnvelopeCatalogue();
const std::vector<TypeEntry>& EnumerationCatalogue();

// Every contract, list type and enumeration that the service declares, from
// the contract groups, the envelopes and the given further catalogues.
void RegisterServiceTypes(Service service, const std::vector<const Catalogue*>& more);

}  // namespace cargosystem
