#pragma once
// fat-checkout: the card acquirer's checkout REST API as the module's
// checkout connection speaks to it.
//
// One listener, "api" (HTTP). A path whose last segment is "token" (any
// case) gives an access token under basic authentication with the
// configured client and secret: {"access_token", "token_type": "bearer",
// "expires_in"}. Every other path needs a bearer token the peer gave out
// and has not expired (401 with an empty body otherwise) and answers what
// was placed at that path (any method), or 404 with an empty body: an
// unknown payment or link. Every request is kept (method, path with its
// query, kind of authorization, body).
//
// Settings:
//   client_id, client_secret   the basic-authentication credentials (required)
//   expires_in                 seconds a token lives (default 1200)
//   control_token              enables the control routes
//
// Where nothing was placed, the acquirer's own card routes: links under
// links_path (default "/api/public/v1/products": POST creates {id,
// shortUrl, price, expirationDate}, GET/PUT/DELETE "/<id>", GET
// "/<id>/payments" {"orders": [{orderNumber, payment {createdDate, status,
// price}}]}, 404 empty once expired) and payments under orders_path
// (default "/api/public/v2/orders": GET "/<orderNumber>" {cart {items
// [{unitPrice}]}, payment {createdDate, finishedDate, status,
// authorizationCode, brand}}, PUT "/<orderNumber>/capture" or "/void"
// with an optional "?amount=" answering {"status": 2 or 5}).
//
// Control routes (with control_token), besides /_peer/fail:
//   POST /_peer/recurso {caminho, status_http, corpo}  what a path answers
//   POST /_peer/pagar {id_link, status, brand}         the card holder pays
//   POST /_peer/expirar {id_link}                      the link lapses
//   POST /_peer/expire-tokens                          every token lapses
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace checkout {

class Checkout : public peer::Service {
public:
    Checkout(const peer::Settings& settings, const std::string& dbPath);

    void SetRecurso(const std::string& caminho, int statusHttp, const std::string& corpo);
    void ExpireTokens();
    // The card holder pays the link (status word, card brand): the new
    // checkout order number, "" for an unknown link.
    std::string Pagar(const std::string& idLink, const std::string& status, const std::string& bandeira);
    // The link lapses: its payments answer 404 with an empty body.
    void Expirar(const std::string& idLink);
    // A token given out now, as a client would hold it after the token route.
    std::string EmiteToken();
    struct Requisicao {
        std::string Metodo, Caminho, Autorizacao /* "Basic", "Bearer" or "" */, Corpo, Accept;
    };
    std::vector<Requisicao> Requisicoes();

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    bool Cartao(const httplib::Request& req, httplib::Response& res);
    std::string links_, pedidos_;
    std::string basica_;
    long long expiraEm_;
};

}  // namespace checkout
