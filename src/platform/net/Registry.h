#pragma once
// The two registries of the SOAP runtime: the remotable type registry
// (namespace and XML name of contracts, list types and enumerations, item
// element names of list members) and the invokable registry (interfaces,
// SOAP actions, invoke options, operation and parameter information).
// Filled once at load; every registration and lookup holds the registry's lock.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/Remotable.h"

namespace net {

class THTTPRIO;

// Standard namespaces.
inline constexpr const char* SSoapEnvelopeNS = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* SXMLSchemaNS = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* SXMLSchemaInstNS = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* SSoapEncodingNS = "http://schemas.xmlsoap.org/soap/encoding/";

// How a contract's members travel, registered per contract:
// xoInlineArrays writes each list member's items as repeated elements named
// after the member, without a wrapping element (and reads them so);
// xoUnqualifiedMembers writes the members without a namespace (a schema
// whose elementFormDefault is unqualified). SOAP encoding always writes
// members unqualified.
enum TSerializationOption : unsigned { xoNone = 0, xoInlineArrays = 1, xoUnqualifiedMembers = 2 };

class TRemotableTypeRegistry {
public:
    // internalName is the C++ side's; xmlName, where given, is the wire name.
    void RegisterXSClass(const ClassTypeInfo& type, std::string_view ns, std::string_view internalName,
                         std::string_view xmlName = {});
    void RegisterXSInfo(const TypeInfo& type, std::string_view ns, std::string_view internalName,
                        std::string_view xmlName = {});
    void RegisterExternalPropName(const ClassTypeInfo& type, std::string_view member, std::string_view itemName);
    void RegisterSerializeOptions(const ClassTypeInfo& type, unsigned options);
    unsigned SerializeOptions(const ClassTypeInfo& type) const;

    // Namespace and XML name of a type (its first registration).
    bool TypeInfoToXSD(const TypeInfo& type, std::string& ns, std::string& xmlName) const;
    // The first type registered under that namespace and XML name, or none.
    const TypeInfo* XSDToTypeInfo(std::string_view ns, std::string_view xmlName) const;
    // The item element name registered for a list member, "" if none.
    std::string GetExternalPropName(const ClassTypeInfo& type, std::string_view member) const;
    size_t Count() const;

private:
    struct Entry {
        const TypeInfo* type;
        std::string ns, xmlName;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::map<const TypeInfo*, size_t> byType_;
    std::map<std::pair<const ClassTypeInfo*, std::string>, std::string, std::less<>> itemNames_;
    std::map<const ClassTypeInfo*, unsigned> options_;
};

TRemotableTypeRegistry& RemClassRegistry();
inline TRemotableTypeRegistry& RemTypeRegistry() { return RemClassRegistry(); }

// ---- invokable interfaces ---------------------------------------------------
class TRioProxy;

// What the C++ side declares of an interface: its name, its operations with
// their parameter names in order, and how to make its proxy.
struct InterfaceTypeInfo {
    struct Method {
        std::string name;
        std::vector<std::string> params;
    };
    std::string name;
    std::vector<Method> methods;
    std::function<std::shared_ptr<void>(std::shared_ptr<THTTPRIO>)> makeProxy;
};

// Without ioDocument an interface speaks SOAP 1.1 RPC with SOAP encoding
// (section 5): the operation element in the interface's namespace, each
// parameter an unqualified element typed with xsi:type, lists as SOAP-ENC
// arrays; answers may carry values by reference (href/id).
enum TInvokeOption { ioDefault = 0, ioDocument = 1, ioLiteral = 2 };

// pfUnqualified: the parameter's (or result's) element carries no namespace
// (a schema whose elementFormDefault is unqualified).
enum ParamFlags : unsigned { pfNone = 0, pfNillable = 1, pfOptional = 2, pfUnqualified = 4 };

struct TParamInfo {
    std::string name;
    std::string ns;        // "" = the interface's namespace
    std::string itemName;  // list parameters
    unsigned flags = 0;
    bool registered = false;
};

struct TMethodInfo {
    std::string name;
    std::string resultName;
    unsigned flags = 0;
    std::vector<TParamInfo> params;  // in parameter order
    TParamInfo result;
};

struct TInterfaceInfo {
    const InterfaceTypeInfo* type = nullptr;
    std::string ns;
    std::string encoding;
    std::string soapAction;  // pattern with %operationName%
    unsigned options = 0;
    std::vector<TMethodInfo> methods;
    const TMethodInfo* FindMethod(std::string_view name) const;
    std::string SOAPActionOf(std::string_view method) const;
};

class TInvokableClassRegistry {
public:
    void RegisterInterface(const InterfaceTypeInfo& type, std::string_view ns, std::string_view encoding);
    void RegisterDefaultSOAPAction(const InterfaceTypeInfo& type, std::string_view action);
    void RegisterInvokeOptions(const InterfaceTypeInfo& type, unsigned options);
    void RegisterMethodInfo(const InterfaceTypeInfo& type, std::string_view method, std::string_view resultName,
                            unsigned flags = 0);
    // paramName equal to the method's result name registers the result element.
    void RegisterParamInfo(const InterfaceTypeInfo& type, std::string_view method, std::string_view paramName,
                           std::string_view ns, std::string_view itemName = {}, unsigned flags = 0);

    bool HasRegInterface(const InterfaceTypeInfo& type) const;
    // The live description: registrations happen at load, before any call.
    std::shared_ptr<const TInterfaceInfo> GetInterfaceInfo(const InterfaceTypeInfo& type) const;

private:
    TInterfaceInfo& Info(const InterfaceTypeInfo& type);
    TMethodInfo& Method(TInterfaceInfo& info, std::string_view method);
    mutable std::mutex mutex_;
    std::map<const InterfaceTypeInfo*, std::shared_ptr<TInterfaceInfo>> interfaces_;
};

TInvokableClassRegistry& InvRegistry();

}  // namespace net
