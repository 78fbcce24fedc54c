/*
 * Stores what the SOAP runtime must know to name things on the wire, in two process-wide tables
 * keyed by the address of a type description, so a description must outlive its registration. One
 * table maps contracts, lists and enumerations to XML names and back; the other builds a
 * description per interface, starting from its declared operations and refined by later
 * registrations. Each table has its own non-recursive mutex, taken in the public methods, while
 * the private helpers expect it to be held already. A method's result name has to be registered
 * before the result element that refers to it.
 */
#include "net/Registry.h"

namespace net {

// ---- remotable types --------------------------------------------------------
void TRemotableTypeRegistry::RegisterXSClass(const ClassTypeInfo& type, std::string_view ns,
                                             std::string_view internalName, std::string_view xmlName) {
    // Takes no lock here: RegisterXSInfo locks the same non-recursive mutex, and locking twice
    // would deadlock.
    RegisterXSInfo(type, ns, internalName, xmlName);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& type, std::string_view ns, std::string_view internalName,
                                            std::string_view xmlName) {
    std::lock_guard lock(mutex_);
    entries_.push_back({&type, std::string(ns), std::string(xmlName.empty() ? internalName : xmlName)});
    // An index is kept, not a pointer, because entries_ may reallocate as it grows. A type
    // registered under names A and then B is written as A, yet XSDToTypeInfo finds it under both.
    byType_.emplace(&type, entries_.size() - 1);  // the first registration names the type
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassTypeInfo& type, std::string_view member,
                                                      std::string_view itemName) {
    std::lock_guard lock(mutex_);
    itemNames_[{&type, std::string(member)}] = std::string(itemName);
}

void TRemotableTypeRegistry::RegisterSerializeOptions(const ClassTypeInfo& type, unsigned options) {
    std::lock_guard lock(mutex_);
    // Replaces earlier options, unlike RegisterInvokeOptions, which accumulates them.
    options_[&type] = options;
}

unsigned TRemotableTypeRegistry::SerializeOptions(const ClassTypeInfo& type) const {
    std::lock_guard lock(mutex_);
    auto it = options_.find(&type);
    return it == options_.end() ? 0 : it->second;
}

// Copies the names out while the lock is held; for an unregistered type both outputs keep their
// old contents.
bool TRemotableTypeRegistry::TypeInfoToXSD(const TypeInfo& type, std::string& ns, std::string& xmlName) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(&type);
    if (it == byType_.end()) return false;
    ns = entries_[it->second].ns;
    xmlName = entries_[it->second].xmlName;
    return true;
}

const TypeInfo* TRemotableTypeRegistry::XSDToTypeInfo(std::string_view ns, std::string_view xmlName) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.ns == ns && e.xmlName == xmlName) return e.type;
    return nullptr;
}

std::string TRemotableTypeRegistry::GetExternalPropName(const ClassTypeInfo& type, std::string_view member) const {
    std::lock_guard lock(mutex_);
    auto it = itemNames_.find(std::pair<const ClassTypeInfo*, std::string>{&type, std::string(member)});
    return it == itemNames_.end() ? std::string() : it->second;
}

size_t TRemotableTypeRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

TRemotableTypeRegistry& RemClassRegistry() {
    // Built on first call, so registrations run from static initializers of other source files
    // find it ready.
    static TRemotableTypeRegistry registry;
    return registry;
}

// ---- invokable interfaces ---------------------------------------------------
const TMethodInfo* TInterfaceInfo::FindMethod(std::string_view name) const {
    for (const auto& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

// Replaces the first placeholder only: "urn:svc/%operationName%" with method "Get" gives
// "urn:svc/Get". A pattern without the placeholder comes back unchanged.
std::string TInterfaceInfo::SOAPActionOf(std::string_view method) const {
    static constexpr std::string_view placeholder = "%operationName%";
    std::string action = soapAction;
    if (auto p = action.find(placeholder); p != std::string::npos) action.replace(p, placeholder.size(), method);
    return action;
}

// Finds or creates the description; the caller holds the lock. Any kind of registration may
// therefore come first, and from then on HasRegInterface answers true.
TInterfaceInfo& TInvokableClassRegistry::Info(const InterfaceTypeInfo& type) {
    auto& slot = interfaces_[&type];
    if (!slot) {
        slot = std::make_shared<TInterfaceInfo>();
        slot->type = &type;
        // Every declared operation is callable; registrations add to it.
        for (const auto& m : type.methods) {
            TMethodInfo mi;
            mi.name = m.name;
            // The default result name, "GetResult" for "Get", until RegisterMethodInfo replaces
            // it.
            mi.resultName = m.name + "Result";
            for (const auto& p : m.params) mi.params.push_back(TParamInfo{p, "", "", 0, false});
            slot->methods.push_back(std::move(mi));
        }
    }
    return *slot;
}

TMethodInfo& TInvokableClassRegistry::Method(TInterfaceInfo& info, std::string_view method) {
    for (auto& m : info.methods)
        if (m.name == method) return m;
    throw rtl::Exception("Interface " + info.type->name + " declares no method " + std::string(method));
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceTypeInfo& type, std::string_view ns,
                                                std::string_view encoding) {
    std::lock_guard lock(mutex_);
    auto& info = Info(type);
    info.ns = ns;
    info.encoding = encoding;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceTypeInfo& type, std::string_view action) {
    std::lock_guard lock(mutex_);
    Info(type).soapAction = action;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceTypeInfo& type, unsigned options) {
    std::lock_guard lock(mutex_);
    // Options add up over calls: ioDocument (1) and then ioLiteral (2) leave 3, and no call clears
    // a bit.
    Info(type).options |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceTypeInfo& type, std::string_view method,
                                                 std::string_view resultName, unsigned flags) {
    std::lock_guard lock(mutex_);
    auto& m = Method(Info(type), method);
    // RegisterParamInfo compares against this name, so a result called "return" must be named here
    // before its element is registered.
    m.resultName = resultName;
    m.flags = flags;
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceTypeInfo& type, std::string_view method,
                                                std::string_view paramName, std::string_view ns,
                                                std::string_view itemName, unsigned flags) {
    std::lock_guard lock(mutex_);
    auto& m = Method(Info(type), method);
    TParamInfo* target = nullptr;
    for (auto& p : m.params)
        if (p.name == paramName) target = &p;
    // Parameters take precedence: the result is considered only when no parameter has that name.
    if (!target && paramName == m.resultName) target = &m.result;
    if (!target) throw rtl::Exception("Method " + m.name + " has no parameter " + std::string(paramName));
    target->name = paramName;
    target->ns = ns;
    target->itemName = itemName;
    target->flags = flags;
    target->registered = true;
}

bool TInvokableClassRegistry::HasRegInterface(const InterfaceTypeInfo& type) const {
    std::lock_guard lock(mutex_);
    return interfaces_.count(&type) != 0;
}

std::shared_ptr<const TInterfaceInfo> TInvokableClassRegistry::GetInterfaceInfo(const InterfaceTypeInfo& type) const {
    std::lock_guard lock(mutex_);
    auto it = interfaces_.find(&type);
    // Shares ownership of the stored object instead of copying it. The lock covers the lookup
    // alone, not the caller's later reads.
    return it == interfaces_.end() ? nullptr : it->second;
}

TInvokableClassRegistry& InvRegistry() {
    static TInvokableClassRegistry registry;
    return registry;
}

}  // namespace net
