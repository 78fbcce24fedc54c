/*
 * Turns the tables of contracts, lists, enumerations and operations into calls on the two SOAP
 * registries, and builds the service addresses from one process-wide host setting. An operation
 * table is read twice: MakeInterfaceInfo takes names from it for the interface description, and
 * RegisterInterface then registers that description with its SOAP details. RegisterServiceTypes
 * walks the type tables and passes on the rows whose service mask includes the requested service.
 * The host must be set before a default address is built, since the address is composed from the
 * value held at that moment.
 */
#include "freight/cargosystem/Catalogue.h"

#include <set>

#include "freight/cargosystem/Envelopes.h"

namespace cargosystem {

namespace ns {
std::string Of(std::string_view clr) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // URI passes through unchanged, which lets a table row name a namespace outside the data
    // contract base.
    if (clr.rfind("http://", 0) == 0 || clr.rfind("https://", 0) == 0) return std::string(clr);
    // The base already ends in a slash, so "Dominio.Enumeradores" is appended directly as its last
    // segment. Empty input gives the bare base.
    return DataContractBase + std::string(clr);
}
}  // namespace ns

namespace {
// Holds the one host string behind both the setter and the getter. As a function-local static it
// is made on first use, so it can be set during the static initialisation of another source.
// Nothing here locks it, so the host has to be set before other threads read it.
std::string& HostSetting() {
    static std::string host;
    return host;
}
}  // namespace

void SetDefaultHost(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    HostSetting() = std::move(host);
}

// Returns a reference to the setting itself, so a later SetDefaultHost changes what an earlier
// caller sees through it. Copy the string to keep a fixed value.
const std::string& DefaultHost() { return HostSetting(); }

std::string DefaultAddress(const ServiceBinding& binding, bool useWSDL) {
    // For the file "Cargas.svc" in WSDL mode this gives the host followed by
    // "/SGT.WebService/Cargas.svc?wsdl". With no host set, the result starts at the path and is
    // not a usable URL.
    return DefaultHost() + "/SGT.WebService/" + binding.file + (useWSDL ? "?wsdl" : "");
}

// Copies the operation and parameter names in table order and stores the proxy factory without
// calling it.
net::InterfaceTypeInfo MakeInterfaceInfo(const char* name, const std::vector<OperationDecl>& ops,
                                         std::function<std::shared_ptr<void>(std::shared_ptr<net::THTTPRIO>)> proxy) {
    net::InterfaceTypeInfo info;
    info.name = name;
    for (const auto& op : ops) {
        net::InterfaceTypeInfo::Method m{op.name, {}};
        // Parameters go in whether or not they are marked registered; that flag matters only in
        // RegisterInterface.
        for (const auto& p : op.params) m.params.emplace_back(p.name);
        info.methods.push_back(std::move(m));
    }
    info.makeProxy = std::move(proxy);
    return info;
}

// Expects the description that MakeInterfaceInfo built from the same operation table, since
// methods and parameters are matched to it by name. The interface is registered first, and the
// later calls attach details to it.
void RegisterInterface(const net::InterfaceTypeInfo& type, const ServiceBinding& binding,
                       const std::vector<OperationDecl>& ops) {
    auto& inv = net::InvRegistry();
    inv.RegisterInterface(type, ns::DefaultService, "utf-8");
    // The operation placeholder stays in the text as a pattern, so one registration covers the
    // whole interface. For "ICargas" the action is the default service namespace followed by
    // "ICargas/%operationName%".
    inv.RegisterDefaultSOAPAction(type, std::string(ns::DefaultService) + binding.interfaceName + "/%operationName%");
    inv.RegisterInvokeOptions(type, net::ioDocument);
    // Result elements are registered under this data contract namespace, whereas a parameter
    // without a namespace of its own gets an empty string.
    const std::string resultNs = ns::Of("SGT.WebService");
    for (const auto& op : ops) {
        // An operation named "Foo" gets the result element "FooResult". The same string is used
        // for the method and for its result parameter below, and the two must agree.
        std::string result = std::string(op.name) + "Result";
        inv.RegisterMethodInfo(type, op.name, result, net::pfOptional | net::pfNillable);
        for (const auto& p : op.params)
            if (p.registered)
                inv.RegisterParamInfo(type, op.name, p.name, p.ns ? ns::Of(p.ns) : std::string(),
                                      p.itemName ? p.itemName : "", p.flags);
        inv.RegisterParamInfo(type, op.name, result, resultNs, "", net::pfNillable);
    }
}

// Registers in a fixed order: contracts, then lists, then enumerations, each filtered by the
// service mask. Repeated calls for different services can pass the same type again, because the
// duplicate check for lists lasts for one call only.
void RegisterServiceTypes(Service service, const std::vector<const Catalogue*>& more) {
    std::vector<const Catalogue*> all{
        &LoadIntegrationCatalogue(), &ShipmentCatalogue(),   &FleetFinanceCatalogue(), &PeoplePlaceCatalogue(),
        &OrderProductInvoiceCatalogue(), &CTeDocumentCatalogue(), &CTeWebServiceCatalogue(),
        &FreightTaxCatalogue(),      &OtherLoadsCatalogue(), &LoadOrderCatalogue(),
        &NFeCatalogue(),             &CTeServiceCatalogue(), &MDFeCatalogue(),
        &EnvelopeCatalogue()};
    all.insert(all.end(), more.begin(), more.end());
    auto& reg = net::RemClassRegistry();
    // An empty view means that the XML name equals the internal one. Otherwise the view points at
    // the characters of the table row, so that text must outlive the call. The XML name must not
    // be null, because it is compared as a string.
    auto xmlName = [](const std::string& internal, const char* xml) {
        return internal == xml ? std::string_view() : std::string_view(xml);
    };
    // Contracts with the item names of their lists, then list types, then
    // enumerations.
    for (const Catalogue* c : all)
        for (const auto& e : c->contracts) {
            // The mask holds one bit per service: a row marked ServiceLoads | ServiceNFe is 1 | 2
            // = 3, so it passes for ServiceNFe (3 & 2 = 2) and is skipped for ServiceCTe (3 & 4 =
            // 0). Testing it first also avoids asking for the description of a type the service
            // does not declare.
            if (!(e.services & service)) continue;
            const net::ClassTypeInfo& info = e.info();
            reg.RegisterXSClass(info, ns::Of(e.clrNamespace), info.name, xmlName(info.name, e.xmlName));
            for (const auto& [member, item] : e.itemNames) reg.RegisterExternalPropName(info, member, item);
        }
    // A list type that several groups carry is registered once.
    std::set<const net::TypeInfo*> lists;
    for (const Catalogue* c : all)
        for (const auto& e : c->lists) {
            if (!(e.services & service)) continue;
            const net::TypeInfo& info = e.info();
            // Duplicates are recognised by the address of the description, not by name, and the
            // first matching row decides the namespace and XML name. The service test comes before
            // the insertion, so a row for another service cannot block a later one that applies.
            if (!lists.insert(&info).second) continue;
            reg.RegisterXSInfo(info, e.clrNamespace ? ns::Of(e.clrNamespace) : ns::SerializationArrays, info.name,
                               xmlName(info.name, e.xmlName));
        }
    // Enumerations come from a single table and have no duplicate check, so a type listed twice
    // would be registered twice. Unlike lists, they have no fallback namespace, and each row must
    // supply one.
    for (const auto& e : EnumerationCatalogue()) {
        if (!(e.services & service)) continue;
        const net::TypeInfo& info = e.info();
        reg.RegisterXSInfo(info, ns::Of(e.clrNamespace), info.name, xmlName(info.name, e.xmlName));
    }
}

}  // namespace cargosystem
