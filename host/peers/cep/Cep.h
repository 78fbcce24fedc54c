#pragma once
// fat-cep: the postal-code service of the ERP's makers (interface ISDMCep),
// SOAP 1.1 RPC with SOAP encoding over HTTP.
//
// One listener, "ws" (HTTP), at "/WS/ConsultaCepWS.dll/soap/ISDMCep" with
// the SOAP action "urn:U_SDM-ISDMCep#" + the operation's name:
//   ConsultaCep(pHashAut, cep, pInfo)   the rows of that code (eight digits)
//   ConsultaEndereco(pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo)
//        the rows whose street, district and town contain the texts given
//        (letter case ignored; an empty text matches all) and whose state is
//        the one given (empty: any), in code order, at most `limit`
// both answering a CepStructArray (urn:ActionWebService) of CepStruct
// (cod_munic, cep, endereco, uf, nome_munic, bairro). A pHashAut other than
// the configured one is a SOAP fault; so are the data provider's AS_
// operations and any other request.
//
// Settings:
//   hash           the authentication text the module sends (required)
//   ceps           rows to start with: [{cep, cod_munic, endereco, uf,
//                  nome_munic, bairro}]
//   control_token  enables the control routes
//
// Control routes (with control_token):
//   POST /_peer/cep {cep, cod_munic, endereco, uf, nome_munic, bairro}
//        adds a row (or replaces the one of that code and street); a code
//        may have several streets, answered in the order added
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace cep {

struct Linha {
    std::string Cep, CodMunic, Endereco, Uf, NomeMunic, Bairro;
};

class Cep : public peer::Service {
public:
    Cep(const peer::Settings& settings, const std::string& dbPath);

    void Adiciona(const Linha& l);
    // The request bodies the service received, oldest first.
    std::vector<std::string> Requisicoes();

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    std::string hash_;
};

}  // namespace cep
