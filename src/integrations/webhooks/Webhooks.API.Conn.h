#pragma once
// The webhooks connection: sends one JSON document to a resource of an API
// of the integration registry (by the API's name) and logs each attempt.
// Its own database connection, opened at creation with the host's
// parameters, reads the API row and writes the log, every statement
// committed by itself, so a log entry stays when the caller's work later
// fails; the registry's name lookups and the log sequence use "Data_Base".
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "vcl/Forms.h"

namespace db {
class TDatabase;
}
namespace net {
class TIdHTTP;
}

namespace Webhooks_API_Conn {

class TConexao : public vcl::TDataModule {
    VCL_CLASS(TConexao, vcl::TDataModule)
public:
    explicit TConexao(rtl::TComponent* AOwner);
    ~TConexao() override;

    db::TDatabase* Conexao = nullptr;
    net::TIdHTTP* idHTTP = nullptr;

    void DataModuleCreate(rtl::TObject* Sender);
    void ConexaoAfterConnect(db::TDatabase& Sender);

    bool RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso);
    std::string RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso);
    // "delete" for D, "insert" for I, "update" for any other letter.
    static std::string RetornaOperacao(const std::string& AOperacao);
    static nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                  const std::string& Aid_integracao);
    // Sends AJson with the HTTP method of AOperacao (I POST, U PUT, D DELETE;
    // G and P send nothing) and logs the attempt under AMetodoLog and the
    // key Aid_integracao. Returns the answer, or with AJsonRetorno "N" "OK"
    // when its status is OK; an HTTP error returns its text. A refused
    // connection, an answer outside the expected form or a status other
    // than OK in the "N" mode raise after their log entry.
    std::string RequestJson(const std::string& ANomeApi, const std::string& AOperacao, const std::string& AServico,
                            const std::string& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                            const std::string& AMetodoLog, const std::string& AJsonRetorno);

private:
    static std::string RetornaErroJson(const std::string& AMensagem);
    void GravaLogIntegracao(const std::string& ANomeApi, const std::string& AServico, const std::string& AMetodo,
                            int AStatusCode, const std::string& AChave, const std::string& AEnvio,
                            const std::string& ARetorno, const std::string& AMensagem = {});
};

}  // namespace Webhooks_API_Conn
