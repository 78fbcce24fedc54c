// Trafegus: the vehicle, the driver, the driver's assistant and the
// carrier looked up at the monitoring service and included when missing,
// their codes kept on the ERP's records.
#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

using json = nlohmann::ordered_json;
using TF = TF_IntegracaoMonitoramentoViagens;

// A column of the current row as the service's JSON string ("" for null).
std::string Coluna(db::TQuery* q, const char* campo) {
    if (!q->Active() || q->IsEmpty() || q->FieldByName(campo).IsNull()) return {};
    return q->FieldByName(campo).AsString();
}

// The answer's member as JSON text ("" when the answer has none).
std::string MembroJson(const std::string& resposta, const char* nome) {
    const json j = json::parse(resposta, nullptr, false);
    if (!j.is_object() || !j.contains(nome)) return {};
    return j[nome].dump();
}

}  // namespace

namespace monitoramento_detail {

// Which ERP record gets the Trafegus code.
enum class TRegistro { Veiculo, Pessoa, Nenhum };

struct TBuscaTrafegus {
    const char* Primeira;
    const char* (*Prefixo)();  // the log prefix before the key text
    bool PorPlaca;             // the prefix ends with the plate instead of the list
    bool LogSempre;            // logged before the test, found or not
    const char* Encontrado;
    vcl::TColor CorEncontrado;
    const char* NaoEncontrado;
    vcl::TColor CorNaoEncontrado;
    bool CodigoNoTopo;  // the code read at the answer's top level
    bool Mensagem;      // vMsgRetorno "Sucesso"/"Falha"
    const char* EnvioFalha;
    const char* LinhaFalha;
    bool LevantaNome;  // a resource-name mismatch raises instead of the red line
    TRegistro Registro;
    bool (TF::*Inclusao)(double, const std::string&);
    const char* RecursoInclusao;
    bool ResultadoDaInclusao;
};

struct TInclusaoTrafegus {
    const char* Primeira;
    const char* Nome;     // vRecurso and the prefix
    const char* Membro;   // the body's member
    const char* Sucesso;  // the answer's code member
    const char* Enviado;
    bool ErroJson;       // the refusal shows the "error" member as JSON text
    bool MarcaErro;      // a refusal sets vErro
    bool Mensagem;       // vMsgRetorno "Sucesso"/"Falha"
    bool LogSempre;      // logged before the test
    bool Log999;         // a refusal logged with 999
    bool PorPlaca;
    const char* LinhaFalha;
    TRegistro Registro;
};

}  // namespace monitoramento_detail

using monitoramento_detail::TBuscaTrafegus;
using monitoramento_detail::TInclusaoTrafegus;
using monitoramento_detail::TRegistro;

// ---- the keys of each record ------------------------------------------------------------

std::string TF::ChaveTrafegus(const std::string& ARecurso) const {
    if (ARecurso == "BuscarVeiculo") return Coluna(Q_Romaneio, "placa_veiculo");
    if (ARecurso == "BuscarMotorista") return Coluna(Q_Romaneio, "cpf_cnpj_motorista");
    if (ARecurso == "BuscarAjudante") return Coluna(Q_BuscaAjudanteRomaneio, "cpf_cnpj_entregador");
    return Coluna(Q_InserirViagemTrafegus, "documento_transportador");
}

std::string TF::ChaveLogTrafegus(const std::string& ANome) const {
    if (ANome.find("Veiculo") != std::string::npos) return Chave();
    if (ANome.find("Motorista") != std::string::npos) return Coluna(Q_Romaneio, "id_entidade_motorista");
    if (ANome.find("Ajudante") != std::string::npos) return Coluna(Q_BuscaAjudanteRomaneio, "id_entidade_entregador");
    return Coluna(Q_InserirViagemTrafegus, "documento_transportador");
}

void TF::GravaCodigoTrafegus(TRegistro ARegistro, const std::string& ANome, const std::string& ACodigo) {
    if (ARegistro == TRegistro::Nenhum) return;
    foundation_detail::Consulta q;
    if (ARegistro == TRegistro::Veiculo) {
        q.Linha("update korva_fro.equipamento ")
            .Linha("set id_integracao_trafegus  = :id_integracao_trafegus")
            .Linha("where codigo_equipamento      = :codigo_equipamento ");
        q.ParamByName("id_integracao_trafegus").SetAsString(ACodigo);
        q.ParamByName("codigo_equipamento").SetAsString(Coluna(Q_Romaneio, "codigo_veiculo"));
    } else {
        q.Linha("update korva_rh.funcionario ")
            .Linha("set id_motorista_trafegus  = :id_motorista_trafegus")
            .Linha("where id_entidade      = :id_entidade ");
        q.ParamByName("id_motorista_trafegus").SetAsString(ACodigo);
        q.ParamByName("id_entidade").SetAsString(ChaveLogTrafegus(ANome));
    }
    q.ExecSQL();
}

// ---- lookups ----------------------------------------------------------------------------

bool TF::BuscaTrafegus(const TBuscaTrafegus& b, double AIdAPI, const std::string& ARecurso) {
    exibirLog(b.Primeira, kCorPasso);
    if (!RecursoParametrizado(AIdAPI, ARecurso, ARecurso, b.LevantaNome)) rtl::Abort();
    const std::string endereco = Q_ParametrosIntegracao->FieldByName("recurso").AsString() + ChaveTrafegus(ARecurso);
    const std::string prefixo = std::string(b.Prefixo()) + (b.PorPlaca ? Coluna(Q_Romaneio, "placa_veiculo") : Chave());
    const std::string mensagem = vMsgRetorno;
    std::string resposta;
    try {
        ExecutaRequisicao(endereco, net::rmGET, {}, true);
        if (!b.Mensagem) vMsgRetorno = mensagem;
        resposta = restResponse->Content;
        VerificaStatusRetorno(restResponse->StatusCode);
    } catch (const std::exception&) {
        vMsgRetorno = b.Mensagem ? std::string("Falha") : mensagem;
        Falha(restResponse->StatusCode, ARecurso, b.EnvioFalha, prefixo, b.LinhaFalha + restResponse->Content);
        throw;
    }
    const std::string chaveLog = ChaveLogTrafegus(ARecurso);
    if (b.LogSempre)
        GravaLogIntegracao(ARecurso, 2, prefixo, resposta, endereco, chaveLog, restResponse->StatusCode, AIdAPI);
    std::string codigo;
    if (b.CodigoNoTopo) {
        const json j = json::parse(resposta, nullptr, false);
        if (j.is_object() && j.contains("codigo")) codigo = U_IntegracaoJson::Texto(j["codigo"]);
    } else {
        codigo = getCamposJsonString(resposta, "codigo");
    }
    if (codigo.empty()) {
        exibirLog(b.NaoEncontrado, b.CorNaoEncontrado);
        const bool incluido = (this->*b.Inclusao)(AIdAPI, b.RecursoInclusao);
        return b.ResultadoDaInclusao ? incluido : true;
    }
    GravaCodigoTrafegus(b.Registro, ARecurso, codigo);
    exibirLog(b.Encontrado, b.CorEncontrado);
    if (b.Mensagem) vMsgRetorno = "Sucesso";
    if (!b.LogSempre)
        GravaLogIntegracao(ARecurso, 2, prefixo, resposta, endereco, chaveLog, restResponse->StatusCode, AIdAPI);
    return true;
}

namespace {
const char* PrefixoVeiculo() { return "BuscarVeiculo Placa: "; }
const char* PrefixoMotorista() { return "BuscarMotorista Romaneio: "; }
const char* PrefixoAjudante() { return "BuscarAjudante Romaneio:"; }
const char* PrefixoTransportador() { return "BuscarTransportador Romaneio: "; }
}  // namespace

bool TF::BuscarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso) {
    static const TBuscaTrafegus b{"Buscando veículo", PrefixoVeiculo, true, false,
                                  "Veículo encontrado, iniciando atualização do veículo", kCorSucesso,
                                  "Veículo não encontrado, iniciando inclusão do veículo", kCorPasso, false, true, "",
                                  "Atenção! Falha na Busca de Veículo - ", false, TRegistro::Veiculo,
                                  &TF::EnviarVeiculoTrafegus, "EnviarVeiculo", true};
    return BuscaTrafegus(b, AIdAPI, ARecurso);
}

bool TF::BuscarMotorista(double AIdAPI, const std::string& ARecurso) {
    static const TBuscaTrafegus b{"Buscando motorista", PrefixoMotorista, false, false,
                                  "Motorista encontrado, iniciando atualização do motorista", kCorSucesso,
                                  "Motorista não encontrado, iniciando inclusão do motorista", kCorPasso, false, true,
                                  "", "Atenção! Falha na Busca de Motorista - ", true, TRegistro::Pessoa,
                                  &TF::EnviarMotorista, "EnviarMotorista", false};
    return BuscaTrafegus(b, AIdAPI, ARecurso);
}

bool TF::BuscarAjudante(double AIdAPI, const std::string& ARecurso) {
    static const TBuscaTrafegus b{"Buscando Ajudante", PrefixoAjudante, false, true,
                                  "Ajudante encontrado, iniciando atualização do ajudante", kCorPasso,
                                  "Ajudante não encontrado, iniciando inclusão do ajudante", kCorSucesso, true, false,
                                  "{}", "Atenção! Falha na Busca do Ajudante - ", false, TRegistro::Pessoa,
                                  &TF::EnviarAjudante, "EnviarAjudante", false};
    return BuscaTrafegus(b, AIdAPI, ARecurso);
}

bool TF::BuscarTransportador(double AIdAPI, const std::string& ARecurso) {
    static const TBuscaTrafegus b{"Buscando Transportador", PrefixoTransportador, false, false,
                                  "Transportador encontrado", kCorSucesso,
                                  "Transportador não encontrado, iniciando inclusão do transportador", kCorSucesso,
                                  false, true, "{}", "Atenção! Falha na Busca do Transportador - ", false,
                                  TRegistro::Nenhum, &TF::EnviarTransportador, "EnviarTransportador", false};
    return BuscaTrafegus(b, AIdAPI, ARecurso);
}

// ---- inclusions -------------------------------------------------------------------------

bool TF::IncluiTrafegus(const TInclusaoTrafegus& i, const json& registro, double AIdAPI,
                        const std::string& ARecurso) {
    exibirLog(i.Primeira, kCorPasso);
    if (!RecursoParametrizado(AIdAPI, ARecurso, i.Nome)) rtl::Abort();
    const std::string endereco = Q_ParametrosIntegracao->FieldByName("recurso").AsString();
    const std::string corpo = json{{i.Membro, json::array({registro})}}.dump();
    const std::string prefixo =
        std::string(i.Nome) + (i.PorPlaca ? " Placa: " + Coluna(Q_Romaneio, "placa_veiculo") : " Romaneio: " + Chave());
    const std::string chaveLog = ChaveLogTrafegus(i.Nome);
    const std::string mensagem = vMsgRetorno;
    auto erro = [&](const std::string& resposta) {
        return i.ErroJson ? MembroJson(resposta, "error") : getCamposJsonString(resposta, "error");
    };
    std::string codigo, resposta;
    int status = 0;
    try {
        ExecutaRequisicao(endereco, net::rmPOST, corpo, true);
        if (!i.Mensagem) vMsgRetorno = mensagem;
        resposta = restResponse->Content;
        status = restResponse->StatusCode;
        if (i.LogSempre) GravaLogIntegracao(ARecurso, 0, prefixo, resposta, corpo, chaveLog, status, AIdAPI);
        codigo = getCamposJsonString(resposta, i.Sucesso);
    } catch (const std::exception&) {
        vMsgRetorno = i.Mensagem ? std::string("Falha") : mensagem;
        Falha(restResponse->StatusCode, i.Nome, corpo, prefixo, i.LinhaFalha + erro(restResponse->Content));
        rtl::Abort();
    }
    if (codigo.empty()) {
        // A refusal: the action goes on only where the refusal leaves vErro clear.
        exibirLog("Falha! " + erro(resposta), kCorErro);
        if (i.MarcaErro) vErro = true;
        if (i.Mensagem) vMsgRetorno = "Falha";
        if (i.Log999) GravaLogIntegracao(ARecurso, 0, prefixo, resposta, corpo, chaveLog, 999, AIdAPI);
        return true;
    }
    vStatusCode = status;
    GravaCodigoTrafegus(i.Registro, i.Nome, codigo);
    exibirLog(i.Enviado, kCorSucesso);
    if (i.Mensagem) vMsgRetorno = "Sucesso";
    if (!i.LogSempre) GravaLogIntegracao(ARecurso, 0, prefixo, resposta, corpo, chaveLog, status, AIdAPI);
    return true;
}

bool TF::EnviarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso) {
    static const TInclusaoTrafegus i{"Enviando veículo", "EnviarVeiculo", "veiculo", "codigo_veiculo",
                                     "Veículo enviado com sucesso!", true, true, true, false, false, true,
                                     "Atenção! Falha no Envio de Veículo - ", TRegistro::Veiculo};
    return IncluiTrafegus(
        i, json{{"placa", Coluna(Q_Romaneio, "placa_veiculo")}, {"tipo_veiculo", Coluna(Q_Romaneio, "tipo_rodado")}},
        AIdAPI, ARecurso);
}

bool TF::EnviarMotorista(double AIdAPI, const std::string& ARecurso) {
    static const TInclusaoTrafegus i{"Enviando Motorista", "EnviarMotorista", "motorista", "codigo_motorista",
                                     "Motorista enviado com sucesso!", true, true, true, false, true, false,
                                     "Atenção! Falha no Envio do Motorista - ", TRegistro::Pessoa};
    return IncluiTrafegus(
        i, json{{"cpf_motorista", Coluna(Q_Romaneio, "cpf_cnpj_motorista")}, {"nome", Coluna(Q_Romaneio, "nome")}},
        AIdAPI, ARecurso);
}

bool TF::EnviarAjudante(double AIdAPI, const std::string& ARecurso) {
    static const TInclusaoTrafegus i{"Enviando ajudante", "EnviarAjudante", "ajudante", "codigo_embarcador",
                                     "Ajudante enviado com sucesso!", false, false, false, true, true, false,
                                     "Atenção! Falha no Envio do Ajudante - ", TRegistro::Pessoa};
    return IncluiTrafegus(i,
                          json{{"cpf_ajudante", Coluna(Q_BuscaAjudanteRomaneio, "cpf_cnpj_entregador")},
                               {"nome", Coluna(Q_BuscaAjudanteRomaneio, "entregador_nome")}},
                          AIdAPI, ARecurso);
}

bool TF::EnviarTransportador(double AIdAPI, const std::string& ARecurso) {
    static const TInclusaoTrafegus i{"Enviando Transportador", "EnviarTransportador", "transportador",
                                     "codigo_transportador", "Transportador enviado com sucesso!", false, true, true,
                                     false, true, false, "Atenção! Falha no Envio do Transportador - ",
                                     TRegistro::Nenhum};
    const std::string razao = Coluna(Q_InserirViagemTrafegus, "razao_social");
    return IncluiTrafegus(i,
                          json{{"documento_transportador", Coluna(Q_InserirViagemTrafegus, "documento_transportador")},
                               {"tipo_pessoa", "pjur"},
                               {"nome", razao},
                               {"razao_social", razao}},
                          AIdAPI, ARecurso);
}
