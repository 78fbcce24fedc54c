// Ravex routes: the routes planned since the last retrieval turned into
// loading lists with their orders in stop order, and the cancellation of a
// planned routing and of its orders at Ravex. The cancellations change no
// ERP row: the loading lists, order links and return rows of an imported
// route stay.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens_Detalhe.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/Graphics.h"

namespace {

// Members kept in document order: a route's own "id" comes before the ids of
// its nested objects, as the route reading expects.
using json = nlohmann::ordered_json;
using TF = TF_IntegracaoMonitoramentoViagens;
using monitoramento_detail::DataHora;
using monitoramento_detail::Resposta;
using monitoramento_detail::Substitui;

// One of the two cancellations: PUT {} to the routing's address; the
// answer's "data" on success, every failure aborting.
std::string CancelaRoteirizacao(TF& t, double AIdAPI, const std::string& ARecurso, const char* ANome,
                                const char* AProgresso, const char* ALinhaFalha) {
    t.exibirLog(AProgresso, TF::kCorPasso);
    if (!t.RecursoVerificado(AIdAPI, ARecurso, ANome)) rtl::Abort();
    const std::string id = rtl::FloatToStr(rtl::StrToFloatDef(rtl::Trim(t.vidRetornoRoteirizador), 0));
    const std::string endereco = rtl::StringReplace(t.Q_ParametrosIntegracao->FieldByName("recurso").AsString(),
                                                    ":roteiro_integracao_ravex", id, rtl::rfReplaceAll);
    std::string data;
    if (!t.RequisicaoRavexOuFalha(endereco, net::rmPUT, "{}", ANome, "Cancelamento da Roteirização Pendente",
                                  ALinhaFalha, ", verifique no console de integração", data))
        rtl::Abort();
    return data;
}

}  // namespace

bool TF::cancelarRota(double AIdAPI, const std::string& ARecurso) {
    const std::string data = CancelaRoteirizacao(*this, AIdAPI, ARecurso, "cancelarRota", "Cancelando Rota...",
                                                 "Atenção! Falha no Cancelamento da Roteirização - ");
    const std::string resposta = restResponse->Content;
    if (cancelarPedido(AIdAPI, "cancelarPedido"))
        GravaLogIntegracao(ARecurso, 0, data, resposta, "{}", vidRetornoRoteirizador, 200, AIdAPI);
    return true;
}

bool TF::cancelarPedido(double AIdAPI, const std::string& ARecurso) {
    const std::string data =
        CancelaRoteirizacao(*this, AIdAPI, ARecurso, "cancelarPedido", "Cancelando Pedidos...",
                            "Atenção! Falha no Cancelamento dos Pedidos da Roteirização - ");
    exibirLog("Roteirização Cancelada com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, data, restResponse->Content, "{}", vidRetornoRoteirizador, vStatusCode, AIdAPI);
    return true;
}

// ---- the routes' retrieval ------------------------------------------------------------------
//
// Transactions: each route's loading list and return row are written in a
// transaction that each linked order commits (and that the end of the
// route's stops commits when no order was linked). Every stop opens the
// next one before its checks, so that the check that its order is free and
// the order's link are one transaction: another import cannot link the
// order in between. A rejected or skipped order therefore undoes nothing
// of its route's rows or earlier links, the inconsistency row of an unknown
// plate is committed before the abort, and a failure rolls back only the
// uncommitted work of the route in progress.

namespace {

db::TDatabase& Base() { return *db::TDatabase::Find("Data_Base"); }

void Inicia() {
    if (!Base().InTransaction()) Base().StartTransaction();
}
void Confirma() {
    if (Base().InTransaction()) Base().Commit();
}
void Desfaz() {
    if (Base().InTransaction()) Base().Rollback();
}

// A member of a stop read directly by name (nothing for a missing one).
std::string Direto(const json& o, const char* nome) {
    if (!o.is_object() || !o.contains(nome)) return {};
    return U_IntegracaoJson::Texto(o[nome]);
}

// The answer's numbers are in their JSON notation (a point before any
// decimals, perhaps an exponent), whatever the workstation's separator.
const rtl::TFormatSettings& NotacaoJson() {
    static const rtl::TFormatSettings ponto = rtl::InvariantFormatSettings();
    return ponto;
}

// A stop's number: a whole number, not negative ("3" or "3.0"); anything
// else fails the retrieval.
double Numero(const std::string& texto) {
    double v = 0;
    if (!rtl::TryStrToFloat(rtl::Trim(texto), v, NotacaoJson()) || v < 0 || v != std::floor(v))
        throw rtl::Exception("número inválido: " + texto);
    return v;
}

// The line and the log prefix of a cancelled order left out of its route.
std::string PedidoCanceladoTexto(double pedido, double romaneio) {
    return "O Pedido " + rtl::FloatToStr(pedido) + " está cancelado e não será vinculado ao Romaneio " +
           rtl::FloatToStr(romaneio);
}

}  // namespace

int TF::localizarVeiculoPlaca(const std::string& placa, double codigoEmpresa, double sequencialRomaneio) {
    foundation_detail::Consulta q;
    q.Linha("SELECT E.CODIGO_EQUIPAMENTO FROM KORVA_FRO.EQUIPAMENTO E")
        .Linha("  LEFT JOIN KORVA_FIS.BEM B ON B.ID_BEM = E.ID_BEM")
        .Linha("  LEFT JOIN KORVA_FRO.MODELO M ON M.CODIGO_MODELO = E.CODIGO_MODELO")
        .Linha(" WHERE E.ATIVO_INATIVO = 'A'")
        .Linha("   AND REPLACE(TRIM(TRANSLATE(E.NUMERO_PLACA,'-',' ')),' ', NULL) = "
               "REPLACE(TRIM(TRANSLATE(:placa,'-',' ')),' ', NULL)")
        .Linha(" ORDER BY E.CODIGO_EQUIPAMENTO");
    q.ParamByName("placa").SetAsString(placa);
    q.Open();
    if (!q.IsEmpty()) return q.FieldByName("codigo_equipamento").AsInteger();
    foundation_detail::Consulta i;
    i.Linha("insert into korva_ven.retorno_roteirizador_inconsis")
        .Linha("  (id_inconsistencia, sequencial_romaneio, descricao_inconsistencia, codigo_empresa, data_importacao,")
        .Linha("   sequencial_pedido, placa)")
        .Linha("values (:id, :romaneio, 'Veículo não cadastrado.', :empresa, :data, 0, :placa)");
    i.ParamByName("id").SetAsFloat(Sequence("korva_ven.sq_retorno_roteirizador_incon"));
    i.ParamByName("romaneio").SetAsFloat(sequencialRomaneio);
    i.ParamByName("empresa").SetAsFloat(codigoEmpresa);
    i.ParamByName("data").SetAsDateTime(U_KORVA::RetornaDataServidor());
    i.ParamByName("placa").SetAsString(placa);
    i.ExecSQL();
    // Kept through the abort, with the routes imported before it.
    Confirma();
    exibirLog("Atenção! Veículo não cadastrado, verifique no console de integração", kCorErro);
    rtl::Abort();
}

bool TF::pedidoForaDaEmpresa(double codigoEmpresa, double sequencialPedido) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa");
    q.ParamByName("pedido").SetAsFloat(sequencialPedido);
    q.ParamByName("empresa").SetAsFloat(codigoEmpresa);
    q.Open();
    if (!q.IsEmpty()) return false;
    exibirLog("Pedido não é da empresa corrente", kCorErro);
    return true;
}

bool TF::pedidoJaVinculado(double codigoEmpresa, double sequencialPedido) {
    foundation_detail::Consulta q;
    q.Linha("SELECT R.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO P")
        .Linha(" WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO")
        .Linha("   AND P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa");
    q.ParamByName("pedido").SetAsFloat(sequencialPedido);
    q.ParamByName("empresa").SetAsFloat(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) return false;
    exibirLog("Pedido já está vinculado a um romaneio", kCorErro);
    return true;
}

bool TF::pedidoCancelado(double codigoEmpresa, double sequencialPedido, double sequencialRomaneio) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa")
        .Linha("   AND P.SITUACAO IN ('C','R')");
    q.ParamByName("pedido").SetAsFloat(sequencialPedido);
    q.ParamByName("empresa").SetAsFloat(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) return false;
    exibirLog(PedidoCanceladoTexto(sequencialPedido, sequencialRomaneio), kCorErro);
    return true;
}

bool TF::obterRotas(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Localizando Rotas", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "obterRotas")) rtl::Abort();
    db::TQuery& reg = *Q_ParametrosIntegracao;
    auto janela = [&](const char* campo) {
        const std::string t = reg.FieldByName(campo).AsString();
        return t.empty() ? std::string() : DataHora(rtl::StrToDateTime(t));
    };
    const std::string endereco = reg.FieldByName("recurso").AsString() + "pDataInicial=" + janela("datainicial") +
                                 "&pDataFinal=" + janela("datafinal");
    const double idRecurso = reg.FieldByName("id_integracao_recurso").AsFloat();
    std::string prefixo, chave, resposta;
    try {
        std::string data;
        if (!RequisicaoRavex(endereco, net::rmGET, {}, data)) throw rtl::Exception(restResponse->Content);
        vStatusCode = restResponse->StatusCode;
        resposta = restResponse->Content;
        chave = getCamposJsonString(resposta, "id");
        const json j = json::parse(resposta);
        const json& rotas = j.at("data");
        if (!rotas.is_array()) throw rtl::Exception("data sem rotas");
        if (rotas.empty()) {
            // The same window is asked for again next time.
            exibirLog("Nenhuma Roteirização Disponível...", kCorDestaque);
            prefixo = "Roteirização id: " + vIdRota + " concluída...";
        } else {
            exibirLog("Rotas Localizadas", kCorPasso);
            for (const json& rota : rotas) {
                exibirLog("Iniciando Roteirização", kCorPasso);
                foundation_detail::Consulta par;
                par.Linha("select frete_padrao from korva_ven.parametros where codigo_empresa = :empresa");
                par.ParamByName("empresa").SetAsInteger(vCodigoEmpresa);
                par.Open();
                const std::string frete = par.IsEmpty() || par.FieldByName("frete_padrao").IsNull()
                                              ? std::string("0")
                                              : par.FieldByName("frete_padrao").AsString();
                vSequencialRomaneio = Sequence("korva_ven.sq_romaneio");
                const std::string textoRota = rota.dump();
                const std::string placa =
                    getCamposJsonString(rota.contains("veiculo") ? rota["veiculo"].dump() : "{}", "Placa");
                // Metres to km; a distance that is no number fails the retrieval.
                const double km =
                    rtl::StrToFloat(getCamposJsonString(textoRota, "distanciaAjustadaemMetros"), NotacaoJson()) / 1000;
                const int veiculo = localizarVeiculoPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
                vIdRota = getCamposJsonString(textoRota, "id");
                exibirLog("Rota " + vIdRota, vcl::clBlue);
                const double retorno = Sequence("korva_ven.sq_retorno_roteirizador");
                Inicia();
                foundation_detail::Consulta r;
                r.Linha("insert into korva_ven.retorno_roteirizador")
                    .Linha("  (id_retorno_roteirizador, codigo_empresa, data_importacao, nome_arquivo, situacao)")
                    .Linha("values (:id, :empresa, :data, 'Retorno Integração RAVEX', 'F')");
                r.ParamByName("id").SetAsFloat(retorno);
                r.ParamByName("empresa").SetAsInteger(vCodigoEmpresa);
                r.ParamByName("data").SetAsDateTime(U_KORVA::RetornaDataServidor());
                r.ExecSQL();
                foundation_detail::Consulta n;
                n.Linha("insert into korva_ven.romaneio")
                    .Linha("  (id_integracao_ravex, id_retorno_roteirizador, sequencial_romaneio, codigo_empresa,")
                    .Linha("   exportacao, tipo_transporte, expedido, liberado, valor_frete, local_expedicao,")
                    .Linha("   possui_romaneio_transbordo, codigo_modalidade_frete, frete, data, data_saida, km_final,")
                    .Linha("   km_inicial, vale, sobra, em_expedicao, impresso_faturamento, impresso_estoque,")
                    .Linha("   nao_possui_bo, nao_possui_cheque, pagar_descarga, pagar_entrega,")
                    .Linha("   despesa_adicional_frete, expedicao_palm, usuario_visto, codigo_veiculo, valor_pedagio,")
                    .Linha("   km_total_viagem_roteirizacao)")
                    .Linha("values (:rota, :retorno, :romaneio, :empresa, 0, 'PR', 1, 1, 0, 'L', 0, :modalidade,")
                    .Linha("   'E', :data, :data, :km, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :usuario, :veiculo, 0, :km)");
                n.ParamByName("rota").SetAsString(vIdRota);
                n.ParamByName("retorno").SetAsFloat(retorno);
                n.ParamByName("romaneio").SetAsFloat(vSequencialRomaneio);
                n.ParamByName("empresa").SetAsInteger(vCodigoEmpresa);
                n.ParamByName("modalidade").SetAsString(frete);
                n.ParamByName("data").SetAsDateTime(U_KORVA::RetornaDataServidor());
                n.ParamByName("km").SetAsFloat(km);
                n.ParamByName("usuario").SetAsString(U_KORVA::RetornaUsuario());
                n.ParamByName("veiculo").SetAsInteger(veiculo);
                n.ExecSQL();
                if (!obterItensRota(AIdAPI, "obterItensRota", placa, retorno)) {
                    // A rejected stop: the later routes wait, the window stays.
                    Confirma();
                    return true;
                }
                prefixo = "Roteirização id: " + vIdRota + " concluída...";
                exibirLog(prefixo, kCorSucesso);
            }
            U_IntegracaoRegistro::AtualizaPonteiro("Data_Base", idRecurso, rtl::Now());
        }
    } catch (const rtl::EAbort&) {
        Falha(restResponse->StatusCode, "obterRotas", "{}", "Atualização de Rotas Pendente",
              "Atenção! Falha na Atualização de Rotas");
        Desfaz();
        throw;
    } catch (const std::exception&) {
        Falha(restResponse->StatusCode, "obterRotas", "{}", "Atualização de Rotas Pendente",
              "Atenção! Falha na Atualização de Rotas");
        Desfaz();
        rtl::Abort();
    }
    GravaLogIntegracao(ARecurso, 0, prefixo, resposta, "{}", chave, 200, AIdAPI);
    Confirma();
    return true;
}

bool TF::obterItensRota(double AIdAPI, const std::string& ARecurso, const std::string& APlaca,
                        double idRetornoRoterizador) {
    exibirLog("Localizando Ítens Rotas...", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "obterItensRotas")) rtl::Abort();
    const std::string endereco =
        Substitui(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), ":id_rota", vIdRota);
    bool resultado = true;
    try {
        std::string data;
        if (!RequisicaoRavex(endereco, net::rmGET, {}, data)) throw rtl::Exception(restResponse->Content);
        vStatusCode = restResponse->StatusCode;
        const std::string resposta = restResponse->Content;
        const std::string chave = getCamposJsonString(resposta, "id");
        const json paradas = json::parse(resposta).at("data");
        if (!paradas.is_array()) throw rtl::Exception("data sem paradas");
        const int n = static_cast<int>(paradas.size());
        for (int k = 0; k < n; ++k) {
            const json& parada = paradas[k];
            const double pedido = Numero(Direto(parada.contains("pedido") ? parada["pedido"] : json(), "numero"));
            const double posicao = Numero(Direto(parada, "sequencia"));
            Inicia();
            if (pedidoForaDaEmpresa(vCodigoEmpresa, pedido) || pedidoJaVinculado(vCodigoEmpresa, pedido)) {
                resultado = false;
                GravaLogIntegracao(ARecurso, 0, "Atualização de Ítens Rotas Pendente", resposta, "{}", chave, 200,
                                   AIdAPI);
                continue;
            }
            if (pedidoCancelado(vCodigoEmpresa, pedido, vSequencialRomaneio)) {
                GravaLogIntegracao(ARecurso, 0, PedidoCanceladoTexto(pedido, vSequencialRomaneio), resposta, "{}",
                                   chave, 200, AIdAPI);
                continue;
            }
            foundation_detail::Consulta r;
            r.Linha("insert into korva_ven.retorno_roteirizador_pedido")
                .Linha("  (id_retorno_roteirizador_pedido, id_retorno_roteirizador, codigo_empresa, placa,")
                .Linha("   ordem_carregamento, sequencial_pedido)")
                .Linha("values (:id, :retorno, :empresa, :placa, :ordem, :pedido)");
            r.ParamByName("id").SetAsFloat(Sequence("korva_ven.sq_retorno_roteirizador_pedido"));
            r.ParamByName("retorno").SetAsFloat(idRetornoRoterizador);
            r.ParamByName("empresa").SetAsInteger(vCodigoEmpresa);
            r.ParamByName("placa").SetAsString(APlaca);
            r.ParamByName("ordem").SetAsFloat(posicao);
            r.ParamByName("pedido").SetAsFloat(pedido);
            r.ExecSQL();
            // The first stop is loaded last.
            foundation_detail::Consulta u;
            u.Linha("update korva_ven.pedido")
                .Linha("   set sequencial_romaneio = :romaneio, usuario_inclusao_romaneio = :usuario,")
                .Linha("       data_inclusao_romaneio = :data, ordem_carregamento = :ordem")
                .Linha(" where sequencial_pedido = :pedido");
            u.ParamByName("romaneio").SetAsFloat(vSequencialRomaneio);
            u.ParamByName("usuario").SetAsString(U_KORVA::RetornaUsuario());
            u.ParamByName("data").SetAsDateTime(U_KORVA::RetornaDataServidor());
            u.ParamByName("ordem").SetAsInteger(n - k);
            u.ParamByName("pedido").SetAsFloat(pedido);
            u.ExecSQL();
            GravaLogIntegracao(ARecurso, 0, "Atualização de Ítens Rotas Concluído", resposta, "{}", chave, 200, AIdAPI);
            Confirma();
        }
        Confirma();
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "obterRotas", "{}", "Atualização de Ítens Rotas Pendente",
              "Atenção! Falha na Atualização de Ítens Rotas - " + Resposta(*restResponse, e) +
                  ", verifique no console de integração");
        Desfaz();
        rtl::Abort();
    }
    return resultado;
}
