// Trafegus: the vehicle, the driver, the driver's assistant and the
// carrier looked up at the monitoring service and included when missing,
// their codes kept on the ERP's records.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens_Detalhe.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "rtl/CNumbers.h"
#include "rtl/Exception.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace {

using json = nlohmann::ordered_json;
using TF = TF_IntegracaoMonitoramentoViagens;
using monitoramento_detail::Abre;
using monitoramento_detail::Coluna;
using monitoramento_detail::ComPonto;

// The answer's member as JSON text ("" when the answer has none).
std::string MembroJson(const std::string& resposta, const char* nome) {
    const json j = json::parse(resposta, nullptr, false);
    if (!j.is_object() || !j.contains(nome)) return {};
    return j[nome].dump();
}

}  // namespace

namespace monitoramento_detail {

const char* EnderecoEntregaOuCliente() {
    static const std::string colunas = [] {
        std::string r;
        for (const auto& [local, cliente, alias] : std::initializer_list<std::array<const char*, 3>>{
                 {"endereco", "endereco", "rua"}, {"numero", "numero", "numero"}, {"cidade", "cidade", "municipio"},
                 {"bairro", "bairro", "bairro"}, {"uf", "uf", "estado"}, {"cep", "cep", "cep"},
                 {"latitude", "latitude", "latitude"}, {"longitude", "longitude", "longitude"}}) {
            if (!r.empty()) r += ",\n";
            r += std::string("       case when le.sequencial_local_entrega is not null then le.") + local +
                 " else c." + cliente + " end " + alias;
        }
        return r;
    }();
    return colunas.c_str();
}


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
    bool CodigoNoTopo;  // the answer's top-level code, when it has one, is the one written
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
    // Found wherever the answer holds the code, so a known record is not
    // included a second time.
    std::string codigo = getCamposJsonString(resposta, "codigo");
    if (codigo.empty()) {
        exibirLog(b.NaoEncontrado, b.CorNaoEncontrado);
        const bool incluido = (this->*b.Inclusao)(AIdAPI, b.RecursoInclusao);
        return b.ResultadoDaInclusao ? incluido : true;
    }
    if (b.CodigoNoTopo) {
        const json j = json::parse(resposta, nullptr, false);
        if (j.is_object() && j.contains("codigo")) codigo = U_IntegracaoJson::Texto(j["codigo"]);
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

// ---- the trip ---------------------------------------------------------------------------

namespace {

// Ç, Ã and Õ as the service's places take them.
std::string SemAcentosTrafegus(std::string s) {
    for (const auto& [de, para] : {std::pair<const char*, const char*>{"Ç", "C"}, {"Ã", "A"}, {"Õ", "O"}})
        s = rtl::StringReplace(s, de, para, rtl::rfReplaceAll);
    return s;
}

// The street, "," and the number in at most 50 characters: the street is
// cut first, the number never.
std::string Logradouro(const std::string& rua, const std::string& numero) {
    std::string r = rtl::Trim(rua);
    const std::string n = rtl::Trim(numero);
    if (rtl::Length(r) + 1 + rtl::Length(n) > 50) r = rtl::Copy(r, 1, std::min(rtl::Length(r), 49) - rtl::Length(n));
    return r + "," + n;
}

std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Local time with milliseconds and its offset ("Z" when none).
std::string IsoLocal(rtl::TDateTime momento) {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    const long desvio = local.tm_gmtoff / 60;
    std::string fuso = "Z";
    if (desvio != 0) {
        char b[32];
        const int absoluto = int(std::labs(desvio) % (24 * 60));
        std::snprintf(b, sizeof b, "%c%02d:%02d", desvio < 0 ? '-' : '+', absoluto / 60, absoluto % 60);
        fuso = b;
    }
    return U_IntegracaoJson::IsoMilissegundos(momento) + fuso;
}

// The places of the list's orders: the remittance customer or the
// customer, at the order's delivery place or at the customer's address.
const std::initializer_list<const char*> kLocais = {
    "select distinct x.codigo_cliente, x.ordem_carregamento, x.sequencial_local_entrega, x.nome_fantasia, x.rua,",
    "       x.numero, x.municipio, x.bairro, x.estado, x.cep, x.latitude, x.longitude, x.cnpj,",
    "       cd.codigo_municipio_ibge",
    "  from (select nvl(p.codigo_cliente_remessa, p.codigo_cliente) codigo_cliente, p.ordem_carregamento,",
    "               p.sequencial_local_entrega, c.nome_fantazia nome_fantasia, c.cgc cnpj,",
    monitoramento_detail::EnderecoEntregaOuCliente(),
    "          from korva_ven.pedido p",
    "          join korva_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio",
    "          join korva_fin.cliente c on c.codigo_cliente = nvl(p.codigo_cliente_remessa, p.codigo_cliente)",
    "          left join korva_fin.local_entrega le on le.sequencial_local_entrega = p.sequencial_local_entrega",
    "         where p.sequencial_romaneio = :sequencial_romaneio",
    "           and r.codigo_empresa = decode(:codigo_empresa, 0, r.codigo_empresa, :codigo_empresa)) x",
    "  left join korva_fin.cep cp on cp.cep = x.cep",
    "  left join korva_fin.cidade cd on cd.id_cidade = cp.codigo_cidade",
    " where upper(nvl(trim(x.estado), 'EX')) <> 'EX'",
    " order by x.ordem_carregamento, x.codigo_cliente",
};

}  // namespace

void TF::CriaConsultasTrafegus() {
    Q_VeiculoTrafegus = NovaConsulta("Q_VeiculoTrafegus", {
        "select e.numero_placa placa, e.uf_placa",
        "  from korva_ven.romaneio r",
        "  join korva_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo",
        " where r.sequencial_romaneio = :sequencial_romaneio",
        "   and r.codigo_empresa = :codigo_empresa",
    });
    Q_MotoristaTrafegus = NovaConsulta("Q_MotoristaTrafegus", {
        "select f.nome motorista_nome, en.cpf_cnpj cpf_moto",
        "  from korva_ven.romaneio r",
        "  join korva_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista",
        "  left join korva_ven.entidade en on en.id_entidade = f.id_entidade",
        " where r.sequencial_romaneio = :sequencial_romaneio",
        "   and r.codigo_empresa = :codigo_empresa",
    });
    Q_OrigemEmpresaTrafegus = NovaConsulta("Q_OrigemEmpresaTrafegus", {
        "select e.nome_fantasia, e.endereco, e.cep, e.numero, e.bairro, e.cidade, e.uf,",
        "       c.latitude refe_latitude, c.longitude refe_longitude, c.codigo_cliente",
        "  from korva_fis.empresa e",
        "  left join korva_fin.cliente c on c.cgc = e.cgc",
        " where e.codigo_empresa = :codigo_empresa",
    });
    Q_LocalEntregaTrafegus = NovaConsulta("Q_LocalEntregaTrafegus", kLocais);
    Q_ClienteUltimaEntregaTrafegus = NovaConsulta("Q_ClienteUltimaEntregaTrafegus", kLocais);
    Q_ConhecimentosTrafegus = NovaConsulta("Q_ConhecimentosTrafegus", {
        "select distinct ct.numero_documento, ct.valor_prestacao_servico_total, ct.id_cte",
        "  from korva_fis.cte ct",
        "  join korva_fis.cte_viagem_pedido vp on vp.id_cte = ct.id_cte",
        "  join korva_fis.cte_viagem cv on cv.id_cte_viagem = vp.id_cte_viagem",
        "  join korva_mat.nota_saida ns on ns.sequencial_nota_saida = vp.sequencial_nota_saida",
        "  join korva_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido",
        " where ct.situacao = 'A'",
        "   and ns.sequencial_romaneio = :sequencial_romaneio",
        "   and nvl(p.codigo_cliente_remessa, p.codigo_cliente) = :codigo_cliente",
        " order by ct.numero_documento",
    });
    Q_NFeConhecimentosTrafegus = NovaConsulta("Q_NFeConhecimentosTrafegus", {
        "select nf.numero_documento vnfi_numero, ns.sequencial_pedido vnfi_pedido, nf.valor_total vnfi_valor",
        "  from korva_fis.cte_viagem_pedido vp",
        "  join korva_mat.nota_saida ns on ns.sequencial_nota_saida = vp.sequencial_nota_saida",
        "  join korva_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal",
        " where vp.id_cte = :id_cte",
        "   and ns.sequencial_romaneio = :sequencial_romaneio",
        " order by nf.numero_documento",
    });
    Q_ConhecimentoUltimaEntregaTrafegus = NovaConsulta("Q_ConhecimentoUltimaEntregaTrafegus", {
        "select ct.numero_documento, ct.valor_prestacao_servico_total, ct.id_cte",
        "  from korva_fis.cte ct",
        "  join korva_fis.cte_viagem_pedido vp on vp.id_cte = ct.id_cte",
        "  join korva_fis.cte_viagem cv on cv.id_cte_viagem = vp.id_cte_viagem",
        "  join korva_mat.nota_saida ns on ns.sequencial_nota_saida = vp.sequencial_nota_saida",
        "  join korva_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido",
        " where ct.situacao = 'A'",
        "   and ns.sequencial_romaneio = :sequencial_romaneio",
        " order by p.ordem_carregamento, ct.numero_documento",
    });
}

json TF::LocalTrafegus(db::TQuery* q, bool Destino) {
    auto c = [&](const char* campo) { return SemAcentosTrafegus(Coluna(q, campo)); };
    json l{{"vloc_descricao", rtl::Copy(c("nome_fantasia"), 1, 30)},
           {"logradouro", Destino ? c("rua") : Logradouro(c("rua"), c("numero"))},
           {"complemento", ""},
           {"cep", SoDigitos(c("cep"))},
           {"numero", c("numero")},
           {"bairro", rtl::Copy(c("bairro"), 1, 30)},
           {"cida_descricao_ibge", c("codigo_municipio_ibge")},
           {"sigla_estado", c("estado")},
           {"pais", ""},
           {"refe_latitude", rtl::Copy(c("latitude"), 1, 10)},
           {"refe_longitude", rtl::Copy(c("longitude"), 1, 10)}};
    return l;
}

json TF::ConhecimentoTrafegus(db::TQuery* cte) {
    db::TQuery& n = *Q_NFeConhecimentosTrafegus;
    n.Close();
    n.ParamByName("id_cte").SetAsFloat(cte->FieldByName("id_cte").AsFloat());
    n.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    n.Open();
    json notas = json::array();
    for (n.First(); !n.Eof(); n.Next())
        notas.push_back({{"vnfi_numero", Coluna(&n, "vnfi_numero")},
                         {"vnfi_pedido", Coluna(&n, "vnfi_pedido")},
                         {"vnfi_valor", Coluna(&n, "vnfi_valor")}});
    return json{{"vlco_numero", Coluna(cte, "numero_documento")},
                {"vlco_valor", Coluna(cte, "valor_prestacao_servico_total")},
                {"notas_fiscais", notas}};
}

std::string TF::CorpoViagemTrafegus() {
    for (db::TQuery* q : {Q_InserirViagemTrafegus, Q_VeiculoTrafegus, Q_MotoristaTrafegus, Q_OrigemEmpresaTrafegus,
                          Q_ClienteUltimaEntregaTrafegus, Q_LocalEntregaTrafegus})
        Abre(q, vCodigoEmpresa, vSequencialRomaneio);
    json viagens = json::array();
    db::TQuery& v = *Q_InserirViagemTrafegus;
    for (v.First(); !v.Eof(); v.Next()) {
        json viagem;
        for (const char* campo : {"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo",
                                  "documento_transportador", "cnpj_emba"})
            viagem[campo] = Coluna(&v, campo);
        viagem["viag_valor_carga"] = ComPonto(&v, "viag_valor_carga");
        json veiculos = json::array(), motoristas = json::array();
        for (Q_VeiculoTrafegus->First(); !Q_VeiculoTrafegus->Eof(); Q_VeiculoTrafegus->Next())
            veiculos.push_back({{"placa", Coluna(Q_VeiculoTrafegus, "placa")}});
        for (Q_MotoristaTrafegus->First(); !Q_MotoristaTrafegus->Eof(); Q_MotoristaTrafegus->Next())
            motoristas.push_back({{"cpf_moto", Coluna(Q_MotoristaTrafegus, "cpf_moto")}});
        viagem["veiculos"] = veiculos;
        viagem["motoristas"] = motoristas;
        const rtl::TDateTime agora = rtl::Now();
        viagem["viag_previsao_inicio"] = IsoLocal(agora + 600.0 / 86400);
        viagem["viag_previsao_fim"] = IsoLocal(agora + 1);
        viagem["coordenadas"] = Coluna(Q_Romaneio, "polyline_roteirizador");
        db::TQuery* o = Q_OrigemEmpresaTrafegus;
        viagem["origem"] = {{"vloc_descricao", Coluna(o, "nome_fantasia")}, {"logradouro", Coluna(o, "endereco")},
                            {"complemento", ""},
                            {"cep", Coluna(o, "cep")},
                            {"numero", Coluna(o, "numero")},
                            {"bairro", Coluna(o, "bairro")},
                            {"cida_descricao_ibge", Coluna(o, "cidade")},
                            {"sigla_estado", Coluna(o, "uf")},
                            {"pais", ""},
                            {"refe_latitude", Coluna(o, "refe_latitude")},
                            {"refe_longitude", Coluna(o, "refe_longitude")}};
        json locais = json::array();
        db::TQuery& l = *Q_LocalEntregaTrafegus;
        for (l.First(); !l.Eof(); l.Next()) {
            json local = LocalTrafegus(&l, false);
            db::TQuery& c = *Q_ConhecimentosTrafegus;
            c.Close();
            c.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
            c.ParamByName("codigo_cliente").SetAsFloat(l.FieldByName("codigo_cliente").AsFloat());
            c.Open();
            if (!c.IsEmpty()) {
                json ctes = json::array();
                for (c.First(); !c.Eof(); c.Next()) ctes.push_back(ConhecimentoTrafegus(&c));
                local["conhecimentos"] = ctes;
            }
            locais.push_back(local);
        }
        viagem["locais"] = locais;
        json destino = LocalTrafegus(Q_ClienteUltimaEntregaTrafegus, true);
        Abre(Q_ConhecimentoUltimaEntregaTrafegus, vCodigoEmpresa, vSequencialRomaneio);
        if (!Q_ConhecimentoUltimaEntregaTrafegus->IsEmpty())
            destino["conhecimentos"] = json::array({ConhecimentoTrafegus(Q_ConhecimentoUltimaEntregaTrafegus)});
        viagem["destino"] = destino;
        viagens.push_back(viagem);
    }
    return json{{"viagem", viagens}}.dump(2);
}

bool TF::InserirViagem(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Viagem", kCorPasso);
    if (!RecursoParametrizado(AIdAPI, ARecurso, "InserirViagem")) rtl::Abort();
    const std::string endereco = Q_ParametrosIntegracao->FieldByName("recurso").AsString();
    const std::string corpo = CorpoViagemTrafegus();
    const std::string prefixo = "InserirViagem Romaneio: " + Chave();
    std::string recusa;
    try {
        ExecutaRequisicao(endereco, net::rmPOST, corpo, true);
        const std::string resposta = restResponse->Content;
        const int status = restResponse->StatusCode;
        recusa = MembroJson(resposta, "mensagem");
        if (recusa.empty()) recusa = MembroJson(resposta, "error");
        VerificaStatusRetorno(status);
        const std::string codigo = getCamposJsonString(resposta, "cod_viagem");
        if (codigo.empty()) {
            exibirLog(recusa, kCorErro);
            vErro = true;
            vMsgRetorno = "Falha";
            GravaLogIntegracao(ARecurso, 0, prefixo, resposta, corpo, Chave(), 999, AIdAPI);
            return true;
        }
        vStatusCode = status;
        foundation_detail::Consulta q;
        q.Linha("update korva_ven.romaneio ")
            .Linha("set status_monitoramento       = 1,")
            .Linha("    id_viagem_trafegus         = :id_viagem_trafegus")
            .Linha("where sequencial_romaneio   = :sequencial_romaneio ");
        q.ParamByName("id_viagem_trafegus").SetAsString(codigo);
        q.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
        q.ExecSQL();
        exibirLog("Viagem enviado com sucesso!", kCorSucesso);
        vMsgRetorno = "Sucesso";
        vViagemFaturada = true;
        GravaLogIntegracao(ARecurso, 0, prefixo, resposta, corpo, Chave(), status, AIdAPI);
        return true;
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        Falha(restResponse->StatusCode, "enviarViagem", corpo, prefixo, "Atenção! Falha no Envio de Viagem - " + recusa);
        throw;
    }
}

bool TF::MudaStatusViagemTrafegus(bool AAtiva, double AIdAPI, const std::string& ARecurso) {
    exibirLog(AAtiva ? "Efetivando Viagem" : "CancelarViagem", kCorPasso);
    if (!RecursoParametrizado(AIdAPI, ARecurso, AAtiva ? "AtualizarViagem" : "CancelarViagem")) rtl::Abort();
    Abre(Q_Romaneio, vCodigoEmpresa, vSequencialRomaneio);
    const std::string endereco = rtl::StringReplace(Q_ParametrosIntegracao->FieldByName("recurso").AsString(),
                                                    ":id_viagem", Coluna(Q_Romaneio, "id_viagem_trafegus"),
                                                    rtl::rfReplaceAll);
    const std::string corpo = AAtiva ? " {\"status_viagem\": {\"id_novo_status\": 1}}"
                                     : " {\"status_viagem\": {\"id_novo_status\": 2}}";
    try {
        ExecutaRequisicao(endereco, net::rmPUT, corpo, true);
    } catch (const std::exception&) {
        vStatusCode = restResponse->StatusCode;
        vRecurso = AAtiva ? "efetivarviagem" : "CancelarViagem";
        vJsonEnvio = corpo;
        vIdentificador = AAtiva ? "Efetivando viagem Pendente" : "Cancelamento viagem Pendente";
        vErro = true;
        if (AAtiva) {
            vMsgRetorno = "Falha";
            exibirLog("Atenção! Falha na efetivação da viagem - " + restResponse->Content, kCorErro);
            rtl::Abort();
        }
        exibirLog("Atenção! Falha no cancelamento da viagem - " + restResponse->Content +
                      ", verique no console de integração",
                  kCorErro);
        return false;
    }
    const int status = restResponse->StatusCode;
    if (status != 201) {
        exibirLog(restResponse->Content, kCorErro);
        if (AAtiva) {
            vMsgRetorno = "Falha";
            GravaLogIntegracao(ARecurso, 0, "Efetivando viagem", restResponse->Content, corpo, Chave(), status, AIdAPI);
        }
        return true;
    }
    vStatusCode = 201;
    GravaStatusMonitoramento(AAtiva ? "2" : "3");
    exibirLog(AAtiva ? "Viagem Efetivada com sucesso!" : "Viagem Cancelada com sucesso!", kCorSucesso);
    if (AAtiva) vMsgRetorno = "Sucesso";
    GravaLogIntegracao(ARecurso, 0, AAtiva ? "Efetivando viagem" : "Cancelamento viagem", restResponse->Content, corpo,
                       Chave(), 201, AIdAPI);
    return true;
}

bool TF::AtualizarViagem(double AIdAPI, const std::string& ARecurso) { return MudaStatusViagemTrafegus(true, AIdAPI, ARecurso); }
bool TF::CancelarViagem(double AIdAPI, const std::string& ARecurso) { return MudaStatusViagemTrafegus(false, AIdAPI, ARecurso); }
