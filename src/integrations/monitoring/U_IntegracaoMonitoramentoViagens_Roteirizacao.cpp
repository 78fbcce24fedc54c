// The route-planning actions of the trip-monitoring screen: each checks
// the company's monitoring parameters, logs in and runs its Ravex
// operations in order, ending at the first that fails. Their buttons are
// hidden: a caller sets what they work on and runs the handler.
#include <set>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/Strings.h"

namespace {
using TF = TF_IntegracaoMonitoramentoViagens;
}  // namespace

std::string TF::OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, "Authenticate")) return {};
    AbreConsultasVeiculo(vCodigoVeiculoCarga);
    if (Q_TipoVeiculo->IsEmpty()) {
        // Without its fleet type and owner the vehicle cannot be registered.
        exibirLog("Atenção, veículo " + rtl::FloatToStr(vCodigoVeiculoCarga) +
                      " sem tipo de frota ou proprietário cadastrado",
                  kCorErro);
        return {};
    }
    if (Q_TipoVeiculo->FieldByName("id_integracao_ravex").IsNull() && !enviarTipoVeiculo(AIdAPI, "enviarTipoVeiculo"))
        return {};
    AbreConsultasVeiculo(vCodigoVeiculoCarga);
    vExisteTransportadora = false;
    if (!Q_Veiculo->FieldByName("cnpj_cpf").IsNull()) {
        if (!localizarTransportadora(AIdAPI, "localizarTransportadora")) return {};
        if (!vExisteTransportadora) exibirLog("Transportadora não localizada", kCorDestaque);
    }
    if (!vExisteTransportadora && Q_Veiculo->FieldByName("equipamentoid").IsNull())
        enviarVeiculoRavex(AIdAPI, "enviarVeiculo");
    return {};
}

std::string TF::OperacaoRoteirizadorRetorno(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, "Authenticate")) return {};
    obterRotas(AIdAPI, "obterRotas");
    return {};
}

std::string TF::OperacaoRoteirizadorCancelaRotas(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, "Authenticate")) return {};
    cancelarRota(AIdAPI, "cancelarRota");
    return {};
}

std::string TF::OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, "Authenticate")) return {};
    // The orders the route-planning order screen listed under key 1.
    foundation_detail::Consulta pedidos;
    pedidos.Linha("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO")
        .Linha(" WHERE EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");
    pedidos.Open();
    for (; !pedidos.Eof(); pedidos.Next()) {
        vSequencialPedido = pedidos.FieldByName("sequencial_pedido").AsFloat();
        const std::string pedido = rtl::FloatToStr(vSequencialPedido);
        exibirLog("Integrando Pedido " + pedido + "...", kCorPasso);
        openQuerys("EnviaPedidoRavex");
        if (Q_Pedido->IsEmpty()) {
            // Another company's order, or one whose customer has no type.
            exibirLog("Atenção, pedido " + pedido + " não encontrado para a empresa ou cliente sem tipo de cliente",
                      kCorErro);
            break;
        }
        if (Q_ValidaClienteRavex->FieldByName("tipo_cliente_integracao_ravex").IsNull() &&
            !enviarGrupoReferencia(AIdAPI, "enviarGrupoReferencia"))
            break;
        openQuerys("EnviaPedidoRavex");
        if (Q_Pedido->FieldByName("id_cidade_ravex").IsNull()) {
            if (Q_Pedido->FieldByName("id_uf_ravex").IsNull() && !ObterEstado(AIdAPI, "obterEstado")) break;
            if (!ObterCidade(AIdAPI, "obterCidade")) break;
        } else {
            exibirLog("Cidade e Estado já parametrizados...", kCorPasso);
        }
        if (Q_ValidaClienteRavex->FieldByName("cliente_integracao_ravex").IsNull()) {
            openQuerys("EnviaPedidoRavex");
            if (!validarPontoReferencia(AIdAPI, "validarPontoReferencia")) break;
            if (!vExistePontoReferencia && !enviarPontoReferencia(AIdAPI, "enviarPontoReferencia")) break;
        }
        AbreItensPedido();
        // A product of several items is registered once.
        std::set<double> enviados;
        for (db::TQuery* i = Q_ItemPedido; !i->Eof(); i->Next()) {
            vSequencialProduto = i->FieldByName("sequencial_produto").AsFloat();
            if (!i->FieldByName("prod_integracao_ravex").IsNull() || enviados.count(vSequencialProduto)) continue;
            if (!enviarProdutos(AIdAPI, "enviarProdutos")) return {};
            enviados.insert(vSequencialProduto);
        }
        openQuerys("EnviaPedidoRavex");
        if (Q_Pedido->FieldByName("ped_integracao_ravex").IsNull() && !enviarPedido(AIdAPI, "enviarPedido")) break;
        AbreItensPedido();
        int contagem = 0;
        const int total = Q_ItemPedido->IsEmpty() ? 0 : Q_ItemPedido->FieldByName("total_registro").AsInteger();
        for (db::TQuery* i = Q_ItemPedido; !i->Eof(); i->Next()) {
            vSequencialItemPedido = i->FieldByName("sequencial_item_pedido").AsFloat();
            if (i->FieldByName("item_integracao_ravex").IsNull() && !enviarItensPedido(AIdAPI, "enviarItensPedido"))
                return {};
            ++contagem;
        }
        if (contagem == total) {
            db::TQuery& pi = *Q_PedidoIntegracao;
            pi.Close();
            pi.ParamByName("sequencial_pedido").SetAsFloat(vSequencialPedido);
            pi.Open();
            foundation_detail::Consulta u;
            if (pi.IsEmpty()) {
                u.Linha("insert into korva_ven.pedido_integracao")
                    .Linha("  (id_pedido_integracao, sequencial_pedido, situacao_pedido, situacao_integracao, nome_arquivo)")
                    .Linha("values (:id, :pedido, 'F', 'E', 'API')");
                u.ParamByName("id").SetAsFloat(Sequence("korva_ven.sq_pedido_integracao"));
                u.ParamByName("pedido").SetAsFloat(vSequencialPedido);
                u.ExecSQL();
            } else if (pi.FieldByName("situacao_integracao").AsString() != "E") {
                u.Linha("update korva_ven.pedido_integracao ").Linha("   set situacao_integracao = 'E'")
                    .Linha(" where id_pedido_integracao = :id");
                u.ParamByName("id").SetAsFloat(pi.FieldByName("id_pedido_integracao").AsFloat());
                u.ExecSQL();
            }
            exibirLog("Pedido " + pedido + " integrado com sucesso...", kCorSucesso);
        }
        exibirLog("....................................", kCorPasso);
    }
    return {};
}
