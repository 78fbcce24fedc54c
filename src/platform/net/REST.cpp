/*
 * Builds a REST request from parameters, sends it through HttpExecute and fills a response object.
 * Execute drives the rest: it merges the client's parameters with the request's, turns them into
 * address, body and headers by their kind, sends, and copies the answer over. The client, which
 * supplies shared settings, and the response object are both optional. Transport failures and,
 * unless the client switches it off, statuses from 500 up end in exceptions.
 */
#include "net/REST.h"

#include <atomic>
#include <chrono>

#include "rtl/Base64.h"
#include "rtl/Strings.h"

namespace net {

namespace {

constexpr const char* kAccept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
constexpr const char* kAcceptCharset = "UTF-8, *;q=0.8";

// Decides where pkGETorPOST parameters travel: in the body for these three methods, in the query
// for GET and DELETE.
bool Sends(TRESTRequestMethod m) { return m == rmPOST || m == rmPUT || m == rmPATCH; }

std::string NewBoundary() {
    static std::atomic<unsigned> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter tells apart boundaries made within the same clock tick; being atomic, it can be
    // raised from several threads.
    return "-------Embt-Boundary--" + std::to_string(static_cast<unsigned long long>(now)) +
           std::to_string(++counter);
}

}  // namespace

const char* RESTRequestMethodToString(TRESTRequestMethod m) {
    switch (m) {
        case rmGET: return "GET";
        case rmPOST: return "POST";
        case rmPUT: return "PUT";
        case rmDELETE: return "DELETE";
        case rmPATCH: return "PATCH";
    }
    return "GET";
}

// ---- parameters -------------------------------------------------------------

TRESTRequestParameter& TRESTRequestParameterList::AddItem(std::string name, std::string value,
                                                          TRESTRequestParameterKind kind, bool doNotEncode) {
    // A name of the same kind is set again, not added twice.
    for (auto& p : items_)
        if (p.Kind == kind && rtl::SameText(p.Name, name)) {
            // Only the value and the encoding flag change; the entry keeps its place, its first
            // spelling of the name and its ContentType.
            p.Value = std::move(value);
            p.DoNotEncode = doNotEncode;
            return p;
        }
    items_.push_back({std::move(name), std::move(value), kind, {}, doNotEncode});
    return items_.back();
}

// The kind plays no part here, unlike in AddItem: when a header and a query parameter share a
// name, the earlier one in the list is returned.
const TRESTRequestParameter* TRESTRequestParameterList::ParameterByName(std::string_view name) const {
    for (const auto& p : items_)
        if (rtl::SameText(p.Name, name)) return &p;
    return nullptr;
}

void TRESTRequestParameterList::Delete(std::string_view name) {
    std::erase_if(items_, [&](const TRESTRequestParameter& p) { return rtl::SameText(p.Name, name); });
}

void TRESTRequestParameterList::DeleteKind(TRESTRequestParameterKind kind) {
    std::erase_if(items_, [&](const TRESTRequestParameter& p) { return p.Kind == kind; });
}

// ---- authenticators -----------------------------------------------------------

void THTTPBasicAuthenticator::ResetToDefaults() {
    Username.clear();
    Password.clear();
}

// With both fields empty this still yields "Basic Og==", so Execute sends the header whenever this
// authenticator is attached.
std::string THTTPBasicAuthenticator::Authorization() const {
    const std::string pair = Username + ":" + Password;
    return "Basic " + rtl::EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(pair.data()), pair.size()));
}

void TOAuth2Authenticator::ResetToDefaults() {
    AccessToken.clear();
    TokenType = ttNONE;
}

std::string TOAuth2Authenticator::Authorization() const {
    // An empty result tells Execute to send no Authorization header.
    if (TokenType != ttBEARER || AccessToken.empty()) return {};
    return "Bearer " + AccessToken;
}

// ---- client and response --------------------------------------------------------

TRESTClient::TRESTClient(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) { ResetToDefaults(); }

// Trailing slashes go because GetFullRequestURL adds the joining slash itself; "/" alone becomes
// empty.
void TRESTClient::SetBaseURL(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    baseURL_ = std::move(url);
}

void TRESTClient::ResetToDefaults() {
    baseURL_.clear();
    Params.Clear();
    Accept = kAccept;
    AcceptCharset = kAcceptCharset;
    ContentType.clear();
    HandleRedirects = true;
    RaiseExceptionOn500 = true;
}

// Execute calls this before sending, so a failed call does not leave the previous answer's status
// or content behind.
void TRESTResponse::ResetToDefaults() {
    StatusCode = 0;
    StatusText.clear();
    Content.clear();
    ContentType.clear();
    Headers.clear();
    FullRequestURI.clear();
}

// ---- request ----------------------------------------------------------------

TRESTRequest::TRESTRequest(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) { ResetToDefaults(); }

void TRESTRequest::AddBody(std::string body, std::string contentType) {
    // AddItem replaces only an entry of the same name, while RequestBody looks for the kind;
    // clearing the kind also removes a body added under another name.
    ClearBody();
    TRESTRequestParameter& p = Params.AddItem("body", std::move(body), pkREQUESTBODY);
    p.ContentType = std::move(contentType);
}

void TRESTRequest::ClearBody() {
    Params.DeleteKind(pkREQUESTBODY);
}

void TRESTRequest::ResetToDefaults() {
    Method = rmGET;
    Resource.clear();
    Params.Clear();
    Accept = kAccept;
    AcceptCharset = kAcceptCharset;
    ConnectTimeout = 30000;
    ReadTimeout = 30000;
    MultipartFormData = false;
}

// The pointers lead into the parameter lists of client and request, so they hold only until either
// list changes.
std::vector<const TRESTRequestParameter*> TRESTRequest::AllParams() const {
    std::vector<const TRESTRequestParameter*> all;
    if (Client)
        for (const auto& p : Client->Params.Items()) all.push_back(&p);
    // The request's own win over the client's of the same name and kind.
    for (const auto& p : Params.Items()) {
        // A client's query parameter "lang" gives way to the request's "LANG", which is placed at
        // the end; a client's header called "lang" stays.
        std::erase_if(all, [&](const TRESTRequestParameter* q) { return q->Kind == p.Kind && rtl::SameText(q->Name, p.Name); });
        all.push_back(&p);
    }
    return all;
}

std::string TRESTRequest::GetFullRequestURL() const {
    std::string resource = Resource;
    std::string query;
    for (const TRESTRequestParameter* p : AllParams()) {
        // Encoding keeps a value inside its place: "a/b" becomes "a%2Fb", so in "items/{id}" it
        // adds no path level. DoNotEncode passes the text through unchanged.
        std::string value = p->DoNotEncode ? p->Value : UrlEncode(p->Value);
        if (p->Kind == pkURLSEGMENT) {
            resource = rtl::StringReplace(resource, "{" + p->Name + "}", value, rtl::rfReplaceAll | rtl::rfIgnoreCase);
        } else if (p->Kind == pkQUERY || (p->Kind == pkGETorPOST && !Sends(Method))) {
            query += (query.empty() ? "" : "&") + (p->DoNotEncode ? p->Name : UrlEncode(p->Name)) + "=" + value;
        }
    }
    std::string url = Client ? Client->BaseURL() : std::string();
    if (!resource.empty()) {
        if (!url.empty() && resource[0] != '/') url += '/';
        url += resource;
    }
    // A "?" already present in the base or resource means the query is continued with "&".
    if (!query.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + query;
    return url;
}

// A parameter of kind pkREQUESTBODY wins: it is returned as it stands and the fields gathered so
// far are left out. Otherwise the fields become a multipart or a form body, and without fields
// both the body and its type are empty. contentType may be null.
std::string TRESTRequest::RequestBody(std::string* contentType) const {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const TRESTRequestParameter* p : AllParams()) {
        if (p->Kind == pkREQUESTBODY) {
            if (contentType) *contentType = p->ContentType;
            return p->Value;
        }
        if (p->Kind == pkGETorPOST && Sends(Method)) fields.emplace_back(p->Name, p->Value);
    }
    if (fields.empty()) {
        if (contentType) contentType->clear();
        return {};
    }
    if (MultipartFormData) {
        // Header and body must name the same boundary, so it is kept until the next Execute clears
        // it; calls in between reuse it.
        if (boundary_.empty()) const_cast<TRESTRequest*>(this)->boundary_ = NewBoundary();
        if (contentType) *contentType = "multipart/form-data; boundary=" + boundary_;
        return MultipartBody(fields, boundary_);
    }
    if (contentType)
        *contentType = Client && !Client->ContentType.empty() ? Client->ContentType
                                                               : "application/x-www-form-urlencoded";
    THttpQuery q(fields.begin(), fields.end());
    return UrlQuery(q);
}

void TRESTRequest::Execute() {
    TRESTResponse& response = Response ? *Response : own_;
    response.ResetToDefaults();
    boundary_.clear();
    THttpRequest req;
    req.Method = RESTRequestMethodToString(Method);
    req.Url = GetFullRequestURL();
    if (req.Url.empty()) throw ERESTException("REST request failed: no address");
    std::string contentType;
    req.Body = RequestBody(&contentType);
    req.ConnectTimeout = ConnectTimeout;
    req.Timeout = 0;  // a slow answer that keeps coming is waited for
    req.ReadTimeout = ReadTimeout;
    req.FollowRedirects = !Client || Client->HandleRedirects;
    if (Client) {
        req.VerifyPeer = Client->VerifyPeer;
        req.CAFile = Client->CAFile;
    }
    // The request's own setting wins. ResetToDefaults fills it, so the client's value comes into
    // play only once the request's is cleared.
    const std::string accept = !Accept.empty() ? Accept : Client ? Client->Accept : std::string();
    const std::string charset = !AcceptCharset.empty() ? AcceptCharset : Client ? Client->AcceptCharset : std::string();
    if (!accept.empty()) req.Headers.emplace_back("Accept", accept);
    if (!charset.empty()) req.Headers.emplace_back("Accept-Charset", charset);
    if (!contentType.empty()) req.Headers.emplace_back("Content-Type", contentType);
    if (Client && !Client->UserAgent.empty()) req.Headers.emplace_back("User-Agent", Client->UserAgent);
    if (Client && Client->Authenticator) {
        std::string auth = Client->Authenticator->Authorization();
        if (!auth.empty()) req.Headers.emplace_back("Authorization", auth);
    }
    for (const TRESTRequestParameter* p : AllParams())
        if (p->Kind == pkHTTPHEADER) req.Headers.emplace_back(p->Name, p->Value);
    // Set before sending, so the address can be read after a transport failure too.
    response.FullRequestURI = req.Url;

    THttpResponse r;
    try {
        r = HttpExecute(req);
    } catch (const EHttpError& e) {
        std::string why = e.Message();
        if (why.rfind("HTTP: ", 0) == 0) why.erase(0, 6);
        throw ERESTException("REST request failed: " + why);
    }
    response.StatusCode = int(r.StatusCode);
    response.StatusText = r.StatusText;
    response.Content = std::move(r.Body);
    // Has to be read before the next line moves the headers out of r.
    response.ContentType = r.Header("Content-Type");
    response.Headers = std::move(r.Headers);
    // The response is already filled, so a caller that catches this can still read the body. A 404
    // raises nothing; a 503 without a reason phrase is worded "HTTP 503".
    if (response.StatusCode >= 500 && (!Client || Client->RaiseExceptionOn500))
        throw EHTTPProtocolException(response.StatusCode,
                                     response.StatusText.empty() ? "HTTP " + std::to_string(response.StatusCode)
                                                                 : response.StatusText);
}

// Each part is a "--" boundary line, two header lines, an empty line and the raw value. The CR LF
// after the value belongs to the next delimiter, not to the value.
std::string MultipartBody(const std::vector<std::pair<std::string, std::string>>& fields,
                          const std::string& boundary) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // A quote or a line break in a name would end the header line.
        std::string safe;
        for (char c : name) safe += (c == '"' || c == '\r' || c == '\n') ? '_' : c;
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + safe + "\"\r\n";
        out += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
        out += value + "\r\n";
    }
    // The extra "--" after the boundary marks the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace net
