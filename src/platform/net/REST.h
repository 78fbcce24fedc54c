#pragma once
// The run time's REST client role: a client (base address, authenticator,
// its own parameters), a request (method, resource, parameters, body,
// accepted types, time-outs) and a response (status, headers, text).
//
//   net::TRESTClient client;  net::TRESTRequest req(&client);
//   client.SetBaseURL("https://host/api");
//   req.Method = net::rmPOST;
//   req.AddBody(json, "application/json");
//   req.Execute();            // req.Response().StatusCode, .Content
//
// Execute raises ERESTException "REST request failed: " + the reason when
// no answer came (refused, unreachable, timed out), and, while the client's
// RaiseExceptionOn500 holds, EHTTPProtocolException with the server's
// status text for an answer of 500 or above; the response is filled first.
// Every other answer returns normally with its status.
#include <string>
#include <string_view>
#include <vector>

#include "net/Http.h"
#include "rtl/Classes.h"

namespace net {

class ERESTException : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ERESTException"; }
};

class EHTTPProtocolException : public rtl::Exception {
public:
    EHTTPProtocolException(int code, std::string message) : Exception(std::move(message)), code_(code) {}
    int ErrorCode() const noexcept { return code_; }
    const char* ClassName() const noexcept override { return "EHTTPProtocolException"; }

private:
    int code_;
};

enum TRESTRequestMethod { rmGET, rmPOST, rmPUT, rmDELETE, rmPATCH };
const char* RESTRequestMethodToString(TRESTRequestMethod m);

// pkGETorPOST: a query item of GET and DELETE, a form field of POST, PUT and
// PATCH; pkQUERY always a query item; pkURLSEGMENT replaces "{name}" in
// the resource; pkHTTPHEADER a header; pkREQUESTBODY the body itself.
enum TRESTRequestParameterKind { pkGETorPOST, pkQUERY, pkURLSEGMENT, pkHTTPHEADER, pkREQUESTBODY };

struct TRESTRequestParameter {
    std::string Name;
    std::string Value;
    TRESTRequestParameterKind Kind = pkGETorPOST;
    std::string ContentType;  // the body's, for pkREQUESTBODY
    bool DoNotEncode = false;  // query and segment values sent as written
};

class TRESTRequestParameterList {
public:
    TRESTRequestParameter& AddItem(std::string name, std::string value,
                                   TRESTRequestParameterKind kind = pkGETorPOST, bool doNotEncode = false);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const TRESTRequestParameter& operator[](int i) const { return items_.at(size_t(i)); }
    const TRESTRequestParameter* ParameterByName(std::string_view name) const;
    void Delete(std::string_view name);
    void DeleteKind(TRESTRequestParameterKind kind);
    const std::vector<TRESTRequestParameter>& Items() const { return items_; }

private:
    std::vector<TRESTRequestParameter> items_;
};

// What an authenticator adds to each request of the client it is set on.
class TCustomAuthenticator : public rtl::TComponent {
    VCL_CLASS(TCustomAuthenticator, rtl::TComponent)
public:
    explicit TCustomAuthenticator(rtl::TComponent* AOwner = nullptr) : rtl::TComponent(AOwner) {}
    virtual void ResetToDefaults() = 0;
    // The Authorization header's value, "" for none.
    virtual std::string Authorization() const = 0;
};

// Basic authentication, sent with the first request without waiting for a
// challenge.
class THTTPBasicAuthenticator : public TCustomAuthenticator {
    VCL_CLASS(THTTPBasicAuthenticator, TCustomAuthenticator)
public:
    explicit THTTPBasicAuthenticator(rtl::TComponent* AOwner = nullptr) : TCustomAuthenticator(AOwner) {}
    std::string Username;
    std::string Password;
    void ResetToDefaults() override;
    std::string Authorization() const override;
};

enum TOAuth2TokenType { ttNONE, ttBEARER };

class TOAuth2Authenticator : public TCustomAuthenticator {
    VCL_CLASS(TOAuth2Authenticator, TCustomAuthenticator)
public:
    explicit TOAuth2Authenticator(rtl::TComponent* AOwner = nullptr) : TCustomAuthenticator(AOwner) {}
    std::string AccessToken;
    TOAuth2TokenType TokenType = ttNONE;
    void ResetToDefaults() override;
    std::string Authorization() const override;
};

class TRESTClient : public rtl::TComponent {
    VCL_CLASS(TRESTClient, rtl::TComponent)
public:
    explicit TRESTClient(rtl::TComponent* AOwner = nullptr);
    const std::string& BaseURL() const { return baseURL_; }
    void SetBaseURL(std::string url);  // a trailing "/" is dropped
    TCustomAuthenticator* Authenticator = nullptr;  // not owned
    TRESTRequestParameterList Params;  // sent with every request
    std::string Accept;       // when the request sets none
    std::string AcceptCharset;
    std::string ContentType;  // the form body's, when set
    std::string UserAgent = "Embarcadero RESTClient/1.0";
    bool HandleRedirects = true;
    bool RaiseExceptionOn500 = true;
    bool VerifyPeer = true;
    std::string CAFile;
    // The base address and the client's parameters cleared, transport
    // settings back to their defaults; the authenticator stays.
    void ResetToDefaults();

private:
    std::string baseURL_;
};

class TRESTResponse : public rtl::TComponent {
    VCL_CLASS(TRESTResponse, rtl::TComponent)
public:
    explicit TRESTResponse(rtl::TComponent* AOwner = nullptr) : rtl::TComponent(AOwner) {}
    int StatusCode = 0;
    std::string StatusText;
    std::string Content;
    std::string ContentType;
    THttpHeaders Headers;
    std::string FullRequestURI;
    void ResetToDefaults();
};

class TRESTRequest : public rtl::TComponent {
    VCL_CLASS(TRESTRequest, rtl::TComponent)
public:
    explicit TRESTRequest(rtl::TComponent* AOwner = nullptr);
    TRESTClient* Client = nullptr;      // not owned
    TRESTResponse* Response = nullptr;  // not owned; the request's own when unset
    TRESTRequestMethod Method = rmGET;
    std::string Resource;
    std::string Accept;
    std::string AcceptCharset;
    long ConnectTimeout = 30000;  // ms
    long ReadTimeout = 30000;     // ms of silence while waiting for the answer
    // POST, PUT and PATCH form fields as multipart/form-data instead of
    // application/x-www-form-urlencoded.
    bool MultipartFormData = false;
    TRESTRequestParameterList Params;

    // The body: replaces an earlier one.
    void AddBody(std::string body, std::string contentType = "text/plain;charset=UTF-8");
    void ClearBody();
    // Method, resource, parameters and body cleared; accepted types,
    // charsets and time-outs back to the defaults.
    void ResetToDefaults();
    void Execute();
    // The address Execute calls: base address, resource with its segments,
    // then the query.
    std::string GetFullRequestURL() const;
    // The body Execute sends, with its content type.
    std::string RequestBody(std::string* contentType = nullptr) const;
    const TRESTResponse& LastResponse() const { return Response ? *Response : own_; }

private:
    std::vector<const TRESTRequestParameter*> AllParams() const;
    TRESTResponse own_;
    std::string boundary_;
};

// The parts of a multipart/form-data body of text fields.
std::string MultipartBody(const std::vector<std::pair<std::string, std::string>>& fields,
                          const std::string& boundary);

}  // namespace net
