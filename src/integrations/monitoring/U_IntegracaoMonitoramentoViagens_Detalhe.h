#pragma once
// What the providers' operations of the trip-monitoring screen share when
// they read their queries and their answers.
#include <exception>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "net/REST.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace monitoramento_detail {

// A column of the current row as the service's JSON string ("" for null).
inline std::string Coluna(db::TQuery* q, const char* campo) {
    if (!q->Active() || q->IsEmpty() || q->FieldByName(campo).IsNull()) return {};
    return q->FieldByName(campo).AsString();
}

// A query of the screen re-opened for the company and the loading list
// (the parameters it names).
inline void Abre(db::TQuery* q, int empresa, double romaneio) {
    q->Close();
    if (auto* p = q->Params().FindParam("codigo_empresa")) p->SetAsInteger(empresa);
    if (auto* p = q->Params().FindParam("sequencial_romaneio")) p->SetAsFloat(romaneio);
    q->Open();
}

// What an operation's red line carries: the answer, or the reason no answer came.
inline std::string Resposta(const net::TRESTResponse& r, const std::exception& e) {
    return r.Content.empty() && r.StatusCode == 0 ? std::string(e.what()) : r.Content;
}

// The workstation writes decimals with a comma; Ravex reads a dot in the
// column's text (only the first comma is replaced).
inline std::string ComPonto(db::TQuery* q, const char* campo) {
    std::string t = Coluna(q, campo);
    const size_t p = t.find(',');
    if (p != std::string::npos) t[p] = '.';
    return t;
}

// A moment as Ravex writes it: the local time marked Z, with no conversion
// to UTC.
inline std::string DataHora(rtl::TDateTime momento) { return U_IntegracaoJson::IsoMilissegundos(momento) + "Z"; }

// Every occurrence of a placeholder of an address replaced.
inline std::string Substitui(const std::string& texto, const char* marcador, const std::string& valor) {
    return rtl::StringReplace(texto, marcador, valor, rtl::rfReplaceAll);
}

// One provider id written back on one ERP row (an empty id clears it).
inline void GravaId(const char* tabela, const char* coluna, const char* chave, double valorChave,
                    const std::string& id) {
    foundation_detail::Consulta u;
    u.Linha(std::string("update ") + tabela + " set " + coluna + " = :id")
        .Linha(std::string(" where ") + chave + " = :chave");
    if (id.empty())
        u.ParamByName("id").Clear();
    else
        u.ParamByName("id").SetAsString(id);
    u.ParamByName("chave").SetAsFloat(valorChave);
    u.ExecSQL();
}

}  // namespace monitoramento_detail
