#pragma once
// The HTTP remote-interface object: posts SOAP 1.1 requests of the
// interfaces that the invokable registry holds (document/literal for those
// registered with ioDocument, RPC/encoded for the rest) and reads the
// answers into their results.
//
//   auto rio = net::THTTPRIO::Create();
//   rio->SetURL("https://host/Service.svc");
//   auto service = rio->As<IService>();   // EIntfCastError if not registered
//   auto answer = service->Operation(...);
//
// The object lives as long as the caller's reference or the proxies made
// from it do. Transport failures raise ESOAPHTTPException, SOAP faults
// ERemotableException.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/Http.h"
#include "net/Registry.h"
#include "net/Remotable.h"

namespace net {

class ERemotableException : public rtl::Exception {
public:
    ERemotableException(std::string message, std::string faultCode, std::string faultActor, std::string detail)
        : Exception(std::move(message)), faultCode_(std::move(faultCode)), faultActor_(std::move(faultActor)),
          detail_(std::move(detail)) {}
    const std::string& FaultCode() const { return faultCode_; }
    const std::string& FaultActor() const { return faultActor_; }
    const std::string& FaultDetail() const { return detail_; }  // the detail element as XML, "" if none
    const char* ClassName() const noexcept override { return "ERemotableException"; }

private:
    std::string faultCode_, faultActor_, detail_;
};

class ESOAPHTTPException : public EHttpError {
public:
    ESOAPHTTPException(std::string message, int code, long status)
        : EHttpError(std::move(message), code), status_(status) {}
    long StatusCode() const noexcept { return status_; }  // 0 when no answer came
    const char* ClassName() const noexcept override { return "ESOAPHTTPException"; }

private:
    long status_;
};

class EIntfCastError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EIntfCastError"; }
};

// A SOAP header sent with every call: an element with a text value.
struct TSOAPHeader {
    std::string Name;
    std::string Namespace;
    std::string Value;
    bool MustUnderstand = false;
};

class TSOAPHeaders {
public:
    void Send(TSOAPHeader header);  // replaces a header of the same name and namespace
    void Clear() { headers_.clear(); }
    const std::vector<TSOAPHeader>& Items() const { return headers_; }

private:
    std::vector<TSOAPHeader> headers_;
};

// Transport settings of the object (the HTTP web node).
struct THTTPWebNode {
    long ConnectTimeout = 30000;  // ms
    long ReceiveTimeout = 60000;  // ms for the whole exchange; 0 = none
    bool VerifyPeer = true;
    std::string CAFile;
    THttpHeaders ExtraHeaders;
};

// One parameter of a call: the value stays the caller's.
struct TInvokeArg {
    const TypeInfo* type;
    std::function<void(XmlOut&)> write;
};

// Where a call's result goes: a reader of the result element.
struct TInvokeResult {
    const TypeInfo* type = nullptr;
    std::function<void(XmlIn&)> read;  // empty: the result is not read
};

template <class T>
TInvokeResult ResultInto(T& out) {
    return TInvokeResult{&TypeOf<T>(), [&out](XmlIn& i) { Codec<T>::Read(i, out); }};
}

template <class T>
    requires(!std::is_pointer_v<T>)
TInvokeArg Arg(const T& v) {
    return TInvokeArg{&TypeOf<T>(), [&v](XmlOut& o) { Codec<T>::Write(o, v); }};
}
template <class C>
TInvokeArg Arg(C* v) {
    const C* p = v;
    return TInvokeArg{&TypeOf<const C*>(), [p](XmlOut& o) { Codec<const C*>::Write(o, p); }};
}

class THTTPRIO : public std::enable_shared_from_this<THTTPRIO> {
public:
    static std::shared_ptr<THTTPRIO> Create();
    ~THTTPRIO();

    const std::string& URL() const { return url_; }
    void SetURL(std::string url);  // clears the WSDL location
    const std::string& WSDLLocation() const { return wsdlLocation_; }
    void SetWSDLLocation(std::string location);  // clears the URL
    const std::string& Service() const { return service_; }
    void SetService(std::string s);
    const std::string& Port() const { return port_; }
    void SetPort(std::string p);

    TSOAPHeaders SOAPHeaders;
    THTTPWebNode HTTPWebNode;
    // See and may change the request before it is posted and the answer
    // before it is read. The request is UTF-8 text; it is posted in the
    // interface's registered encoding, under a declaration naming it.
    std::function<void(const std::string& methodName, std::string& request)> OnBeforeExecute;
    std::function<void(const std::string& methodName, std::string& response)> OnAfterExecute;

    template <class I>
    std::shared_ptr<I> As() {
        return std::static_pointer_cast<I>(QueryInterface(I::InterfaceInfo()));
    }
    std::shared_ptr<void> QueryInterface(const InterfaceTypeInfo& type);

    // One call: builds the request, posts it and reads the answer's result
    // element into result.
    void Invoke(const InterfaceTypeInfo& type, std::string_view method, const std::vector<TInvokeArg>& args,
                TRemotable& result);
    void Invoke(const InterfaceTypeInfo& type, std::string_view method, const std::vector<TInvokeArg>& args,
                const TInvokeResult& result);

    // The address a call goes to: URL, or the WSDL's address of Service/Port.
    std::string ResolveEndpoint();

private:
    THTTPRIO() = default;
    std::string url_, wsdlLocation_, service_, port_;
    std::string wsdlEndpoint_;  // resolved once per WSDL location, service and port
};

// Base of the generated proxies: holds the object that carries the calls.
class TRioProxy {
public:
    explicit TRioProxy(std::shared_ptr<THTTPRIO> rio, const InterfaceTypeInfo& type)
        : rio_(std::move(rio)), type_(&type) {}
    THTTPRIO& RIO() const { return *rio_; }

protected:
    template <class R>
    std::unique_ptr<R> Call(std::string_view method, std::vector<TInvokeArg> args) const {
        auto result = std::make_unique<R>();
        rio_->Invoke(*type_, method, args, *result);
        return result;
    }
    // A result that is no contract: a list, a scalar, a Variant.
    template <class T>
    T CallValue(std::string_view method, std::vector<TInvokeArg> args) const {
        T result{};
        rio_->Invoke(*type_, method, args, ResultInto(result));
        return result;
    }
    // An operation without result.
    void CallVoid(std::string_view method, std::vector<TInvokeArg> args) const {
        rio_->Invoke(*type_, method, args, TInvokeResult{});
    }

private:
    std::shared_ptr<THTTPRIO> rio_;
    const InterfaceTypeInfo* type_;
};

// The factory steps of a generated service: the caller's object or a new
// one (which goes with the interface, or with the failure of getting it),
// then the WSDL location with its service and port, or the endpoint.
template <class I>
std::shared_ptr<I> BindService(std::shared_ptr<THTTPRIO> rio, bool useWSDL, const std::string& address,
                               const std::string& service, const std::string& port) {
    if (!rio) rio = THTTPRIO::Create();
    std::shared_ptr<I> result = rio->As<I>();
    if (useWSDL) {
        rio->SetWSDLLocation(address);
        rio->SetService(service);
        rio->SetPort(port);
    } else {
        rio->SetURL(address);
    }
    return result;
}

// ---- the envelope, for the runtime and its tests -----------------------------
// The request as UTF-8 text (the call posts it in the interface's encoding).
std::string BuildSOAPRequest(const TInterfaceInfo& info, const TMethodInfo& method,
                             const std::vector<TInvokeArg>& args, const TSOAPHeaders& headers);
// Reads the answer's result element into result; a fault raises ERemotableException.
void ReadSOAPResponse(std::string_view xml, const TMethodInfo& method, TRemotable& result);
// Under SOAP encoding (`encoded`) the result is the first accessor when none
// has the registered result name, and values sent by reference are followed.
void ReadSOAPResponse(std::string_view xml, const TMethodInfo& method, const TInvokeResult& result, bool encoded);
// Writes a contract's members into an element (for tests and diagnostics).
std::string SerializeContract(const TRemotable& contract, std::string_view elementName);
// Reads an element's children into a contract.
void DeserializeContract(std::string_view xml, TRemotable& contract);

}  // namespace net
