#pragma once
// The JSON pieces the webhooks and the checkout connections share: the
// error object their requests answer with, the operation word of a letter
// and the head of a webhook document.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rtl/DateTime.h"

namespace U_IntegracaoJson {

// {"errorCode": "404", "status": "Erro", "message": AMensagem}, all texts
// (the code is always "404").
std::string RetornaErroJson(const std::string& AMensagem);
// "delete" for D, "insert" for I, "update" for any other letter.
std::string RetornaOperacao(std::string_view AOperacao);
// "documento", "operacao" and "id_integracao" (a number written from the text).
nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                       const std::string& Aid_integracao);

// One "?" per character outside ASCII (not per byte), as the providers'
// parsers read a text.
std::string Ascii(std::string_view s);
// A member's value as text: a string without its quotes, anything else in
// its JSON notation.
std::string Texto(const nlohmann::ordered_json& v);
// A moment as year-month-dayThours:minutes:seconds.milliseconds, without a
// zone (the callers add theirs).
std::string IsoMilissegundos(rtl::TDateTime AMomento);

}  // namespace U_IntegracaoJson
