#pragma once
// The stock-reclassification webhook: one document with the header and
// the origin/destination lines of a reclassified document, posted to the
// resource "Reclassificacao" of the API "QuivelorWebhooks". Types: "FAT"
// (products dispatched under a loading list; the id is the list's
// sequential number), "NF" (an inbound invoice of reclassified products;
// the invoice's sequential number), "OP" (a reclassification production
// table) and "EP" (a production table of products with a composition).
#include <string>

#include <nlohmann/json.hpp>

#include "vcl/Forms.h"

namespace db {
class TQuery;
class TDataSet;
}  // namespace db

namespace Webhooks_API_Reclassificacao {

class TReclassificacao : public vcl::TDataModule {
    VCL_CLASS(TReclassificacao, vcl::TDataModule)
public:
    explicit TReclassificacao(rtl::TComponent* AOwner);
    ~TReclassificacao() override;

    // The header (codigo_empresa, data, documento) and the item lines, both
    // on "Data_Base" with :id_reclassificacao and :tipo.
    db::TQuery* TCabecalhoReclassificacao = nullptr;
    db::TQuery* TItemReclassificacao = nullptr;

    // "OK" when nothing had to be sent or the service took the document,
    // else the message to show. AOperacao: I, U or D (the document's
    // "operacao" and the log's letter; the request is always a POST).
    std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                     const std::string& ATipoReclassificacao, const std::string& AJsonRetorno);

    // One row of a dataset as a JSON object: lower-case column names in
    // column order, null texts "", null numbers 0, dates as text.
    static nlohmann::ordered_json LinhaJson(const db::TDataSet& ADados);
};

// The unit's instance, set while one exists.
extern TReclassificacao* Reclassificacao;

}  // namespace Webhooks_API_Reclassificacao
