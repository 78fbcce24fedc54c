// Ravex: a fleet vehicle registered with its fleet type, its owner found
// as a Ravex carrier by tax number. Each id Ravex gives back is kept on the
// fleet row it came from, so a registered type or vehicle is not sent again.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens_Detalhe.h"
#include "rtl/Exception.h"

namespace {

using json = nlohmann::ordered_json;
using TF = TF_IntegracaoMonitoramentoViagens;
using monitoramento_detail::Coluna;
using monitoramento_detail::ComPonto;
using monitoramento_detail::GravaId;
using monitoramento_detail::Resposta;


// One of the vehicle operations: a failed check or a failure aborts the
// action (a refusal too, unless it only means "not found").
struct TOperacaoVeiculo {
    // Logged before the resource is even checked, so the screen shows which step was running when
    // an operation aborts.
    const char* Progresso;
    const char* Nome;  // vRecurso of a failure
    net::TRESTRequestMethod Metodo;
    // Handed to Falha as the pending text; LinhaFalha below is the start of the failure line,
    // completed with the answer and the hint to look at the console.
    const char* Pendente;
    const char* LinhaFalha;
    // True for the carrier lookup alone. The callers that set it to false dereference the result
    // unchecked, so turning it on for them also needs a test for nullopt.
    bool RecusaNaoEncontrado;
};

// The answer's "data" on success; nothing for a refusal that means "not
// found"; every other outcome aborts.
std::optional<std::string> ExecutaVeiculo(TF& t, const TOperacaoVeiculo& op, double AIdAPI, const std::string& ARecurso,
                                          const std::string& ASufixo, const std::string& ACorpo) {
    t.exibirLog(op.Progresso, TF::kCorPasso);
    // The check comes first because the address is read from Q_ParametrosIntegracao right after
    // it; a refused check aborts here, outside the try, and so is not reported through Falha.
    if (!t.RecursoVerificado(AIdAPI, ARecurso, op.Nome)) rtl::Abort();
    // The suffix is joined with no separator, so the configured address must already end where a
    // tax number or a vehicle id can follow.
    const std::string endereco = t.Q_ParametrosIntegracao->FieldByName("recurso").AsString() + ASufixo;
    // What a failure records as sent: a GET has no body, so "{}" stands in its place.
    const std::string envio = op.Metodo == net::rmGET ? std::string("{}") : ACorpo;
    std::string data;
    try {
        // A refusal that is not "not found" is thrown inside this try on purpose, so that it takes
        // the same path as a failed request: one Falha, then the abort.
        if (!t.RequisicaoRavex(endereco, op.Metodo, ACorpo, data)) {
            if (op.RecusaNaoEncontrado) return std::nullopt;
            throw rtl::Exception(t.restResponse->Content);
        }
    } catch (const std::exception& e) {
        t.Falha(t.restResponse->StatusCode, op.Nome, envio, op.Pendente,
                std::string(op.LinhaFalha) + Resposta(*t.restResponse, e) + ", verifique no console de integração");
        rtl::Abort();
    }
    // Copied once the request is accepted, because the callers write their integration log from
    // vStatusCode after this returns.
    t.vStatusCode = t.restResponse->StatusCode;
    return data;
}

}  // namespace

// Builds both queries on the first call and reuses them afterwards; they are created together, so
// testing one pointer is enough. Each call then reopens both for the given vehicle. The inner
// joins leave them empty when the vehicle has no fleet type or no owner.
void TF::AbreConsultasVeiculo(double ACodigoEquipamento) {
    if (!Q_TipoVeiculo) {
        // "peso" is the type's volume and "cubagem" its weight, as Ravex
        // has them registered.
        Q_TipoVeiculo = NovaConsulta("Q_TipoVeiculo", {
            "select pr.cnpj_cpf, pr.id_integracao_ravex transportadorid, tf.id_integracao_ravex tipoveiculoid,",
            "       eq.numero_patrimonio frota, eq.numero_placa,",
            "       tf.capacidade_m3 peso, tf.capacidade_kg cubagem,",
            "       (select max(e2.tara_kg) from korva_fro.v_equipamento e2 where e2.codigo_tipo = eq.codigo_tipo) tara,",
            "       tf.codigo_tipo, pr.descricao nome, pr.codigo_proprietario, tf.id_integracao_ravex",
            "  from korva_fro.v_equipamento eq",
            "  join korva_fro.tipo_frota tf on tf.codigo_tipo = eq.codigo_tipo",
            "  join korva_fro.proprietario pr on pr.codigo_proprietario = eq.codigo_proprietario",
            " where eq.codigo_equipamento = :codigo_equipamento",
        });
        // Here the tare is the vehicle's own, while the type query takes the largest tare among
        // vehicles of the type. tipo_rodado becomes the axle count sent as "eixos": 2 or 5 gives 2
        // axles, any other value or null gives 3.
        Q_Veiculo = NovaConsulta("Q_Veiculo", {
            "select pr.id_integracao_ravex transportadorid, tf.id_integracao_ravex tipoveiculoid,",
            "       eq.numero_patrimonio frota, eq.numero_placa placa,",
            "       tf.capacidade_m3 peso, tf.capacidade_kg cubagem, eq.tara_kg tara,",
            "       case when eq.tipo_rodado in (02,05) then 2 else 3 end tipo_rodado,",
            "       pr.id_integracao_ravex, pr.codigo_proprietario, pr.cnpj_cpf, eq.codigo_equipamento,",
            "       eq.id_integracao_ravex equipamentoid",
            "  from korva_fro.v_equipamento eq",
            "  join korva_fro.tipo_frota tf on tf.codigo_tipo = eq.codigo_tipo",
            "  join korva_fro.proprietario pr on pr.codigo_proprietario = eq.codigo_proprietario",
            " where eq.codigo_equipamento = :codigo_equipamento",
        });
    }
    // The Ravex ids are columns of these rows, so a carrier or type id saved after this point
    // reaches the vehicle's body when the queries are opened again.
    for (db::TQuery* q : {Q_TipoVeiculo, Q_Veiculo}) {
        q->Close();
        q->ParamByName("codigo_equipamento").SetAsFloat(ACodigoEquipamento);
        q->Open();
    }
}

// Returns true or aborts, so a caller has no false result to handle. It works on the current row
// of Q_TipoVeiculo, which AbreConsultasVeiculo must have opened.
bool TF::enviarTipoVeiculo(double AIdAPI, const std::string& ARecurso) {
    static const TOperacaoVeiculo op{"Enviando Tipo Veículo...", "enviarTipoVeiculo", net::rmPOST,
                                     "Envio de Tipo Veículo Pendente", "Atenção! Falha no Envio do Tipo Veículo - ",
                                     false};
    db::TQuery* t = Q_TipoVeiculo;
    const json corpo{{"nome", Coluna(t, "nome")}, {"peso", Coluna(t, "peso")},   {"cubagem", Coluna(t, "cubagem")},
                     {"tara", Coluna(t, "tara")}, {"descricao", ""},             {"ehCavalo", false}};
    const std::string envio = corpo.dump();
    // The optional is dereferenced directly: with RecusaNaoEncontrado false, ExecutaVeiculo either
    // returns the answer's data or aborts.
    const std::string data = *ExecutaVeiculo(*this, op, AIdAPI, ARecurso, {}, envio);
    const std::string tipo = Coluna(t, "codigo_tipo");
    // The id goes on the fleet type's row, not the vehicle's, so all vehicles of that type share
    // one registration.
    GravaId("korva_fro.tipo_frota", "id_integracao_ravex", "codigo_tipo", t->FieldByName("codigo_tipo").AsFloat(), data);
    exibirLog("Tipo Veículo enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Envio de Tipo Veículo Concluído", restResponse->Content, envio, tipo,
                       vStatusCode, AIdAPI);
    return true;
}

// Returns true whether or not the carrier exists; the outcome is in vExisteTransportadora, which
// the caller has to read. Both vehicle queries must be open on the same vehicle, since the tax
// number comes from one and the owner's code from the other.
bool TF::localizarTransportadora(double AIdAPI, const std::string& ARecurso) {
    static const TOperacaoVeiculo op{"Localizando Transportadora...", "localizarTransportadora", net::rmGET,
                                     "Consulta de Transportadora Pendente",
                                     "Atenção! Falha na Consulta da Transportadora - ", true};
    const std::optional<std::string> encontrada =
        ExecutaVeiculo(*this, op, AIdAPI, ARecurso, Coluna(Q_TipoVeiculo, "cnpj_cpf"), {});
    // Set before the early return, so a lookup that finds nothing also overwrites the result of an
    // earlier one.
    vExisteTransportadora = encontrada.has_value();
    if (!encontrada) return true;
    // The id is picked out of the whole answer by its field name; the send operations store the
    // answer's "data" itself.
    const std::string id = getCamposJsonString(restResponse->Content, "id");
    const std::string proprietario = Coluna(Q_Veiculo, "codigo_proprietario");
    GravaId("korva_fro.proprietario", "id_integracao_ravex", "codigo_proprietario",
            Q_Veiculo->FieldByName("codigo_proprietario").AsFloat(), id);
    exibirLog("Atualização Transportadora enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, id, restResponse->Content, "{}", proprietario, vStatusCode, AIdAPI);
    return true;
}

// Needs Q_Veiculo opened after the carrier and the type received their Ravex ids, because both are
// taken from its row. Like the type, it returns true or aborts.
bool TF::enviarVeiculoRavex(double AIdAPI, const std::string& ARecurso) {
    static const TOperacaoVeiculo op{"Enviando Veículo", "enviarVeiculo", net::rmPOST, "Envio de Veículo Pendente",
                                     "Atenção! Falha no Envio do Veículo - ", false};
    db::TQuery* v = Q_Veiculo;
    const json corpo{{"transportadoraId", Coluna(v, "transportadorid")},
                     {"tipoVeiculoId", Coluna(v, "tipoveiculoid")},
                     {"frota", Coluna(v, "frota")},
                     {"placa", Coluna(v, "placa")},
                     {"peso", ComPonto(v, "peso")},
                     {"cubagem", Coluna(v, "cubagem")},
                     {"tara", ComPonto(v, "tara")},
                     {"eixos", Coluna(v, "tipo_rodado")},
                     {"spot", false},
                     {"estrangeiro", false}};
    const std::string envio = corpo.dump();
    const std::string data = *ExecutaVeiculo(*this, op, AIdAPI, ARecurso, {}, envio);
    const std::string equipamento = Coluna(v, "codigo_equipamento");
    // Once stored, this id is what Q_Veiculo returns as equipamentoid, the one alterarVeiculoRavex
    // puts in its address.
    GravaId("korva_fro.equipamento", "id_integracao_ravex", "codigo_equipamento",
            v->FieldByName("codigo_equipamento").AsFloat(), data);
    exibirLog("Veículo enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, data, restResponse->Content, envio, equipamento, vStatusCode, AIdAPI);
    return true;
}

// No action of the screen calls it: it updates a registered vehicle at
// its own Ravex id, naming its type by the type's id.
bool TF::alterarVeiculoRavex(double AIdAPI, const std::string& ARecurso) {
    static const TOperacaoVeiculo op{"Enviando Atualização Veículo...", "alterarVeiculo", net::rmPUT,
                                     "Atualização de Veículo Pendente", "Atenção! Falha na Atualização do Veículo - ",
                                     false};
    db::TQuery* v = Q_Veiculo;
    // The carrier, the plate and the axles are not part of an update; "spot" goes as true here and
    // as false when the vehicle is registered.
    const json corpo{{"tipoVeiculoId", Coluna(v, "tipoveiculoid")}, {"frota", Coluna(v, "frota")},
                     {"peso", Coluna(v, "peso")},                   {"cubagem", Coluna(v, "cubagem")},
                     {"tara", Coluna(v, "tara")},                   {"spot", true}};
    const std::string envio = corpo.dump();
    // The vehicle's Ravex id is the address suffix, so the vehicle must have been registered and
    // Q_Veiculo opened since.
    const std::string data = *ExecutaVeiculo(*this, op, AIdAPI, ARecurso, Coluna(v, "equipamentoid"), envio);
    const std::string equipamento = Coluna(v, "codigo_equipamento");
    // The answer's data is written over the id that was just used in the address.
    GravaId("korva_fro.equipamento", "id_integracao_ravex", "codigo_equipamento",
            v->FieldByName("codigo_equipamento").AsFloat(), data);
    exibirLog("Veículo enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, data, restResponse->Content, envio, equipamento, vStatusCode, AIdAPI);
    return true;
}
