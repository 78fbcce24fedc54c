// Ravex order registration: before Ravex plans routes for an order, its
// customer (a reference point in a reference group, located in a Ravex
// state and city), its products, the order and its items must exist there.
// What is missing is registered and the id Ravex gives back kept on the
// ERP row, so each record is sent once.
#include <string>

#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens_Detalhe.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "net/Http.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

using json = nlohmann::ordered_json;
using TF = TF_IntegracaoMonitoramentoViagens;
using monitoramento_detail::Coluna;
using monitoramento_detail::ComPonto;
using monitoramento_detail::GravaId;
using monitoramento_detail::Resposta;
using monitoramento_detail::Substitui;

constexpr const char* kVerifique = ", verifique no console de integração";

std::string DataHoraColuna(db::TQuery* q, const char* campo) {
    if (q->FieldByName(campo).IsNull()) return {};
    return monitoramento_detail::DataHora(q->FieldByName(campo).AsDateTime());
}

// The weight of one order item: what was weighed when it was shipped (not
// in mode "B"), else its quantity, by the average stock weight for units.
constexpr const char* kPesoItem =
    "case when nvl(i.expedido, 0) = 1 and nvl(i.modo_embarque, 'X') <> 'B'"
    "       then decode(nvl(i.quantidade_peso, 0), 0, i.quantidade, i.quantidade_peso)"
    "     when i.tipo_unidade_medida = 'U' then i.quantidade * nvl(i.peso_medio_estoque, pr.peso_liquido)"
    "     else i.quantidade end";

}  // namespace

void TF::CriaConsultasPedidoRavex() {
    // The customer registered is the one the goods go to; its state and
    // city ids are read where they are kept (the delivery place when the
    // state comes from it).
    Q_Pedido = NovaConsulta("Q_Pedido", {
        "select p.sequencial_pedido, p.data_entrega, p.data_emissao, p.valor, p.observacao,",
        "       cli.codigo_cliente, cli.cgc, cli.inscricao_estadual, cli.razao_social, cli.e_mail, cli.contato,",
        "       SUBSTR(KORVA.SO_NUMERO(KORVA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(cli.id_entidade, NULL)), 1, 20) telefone,",
        "       case when le.sequencial_local_entrega is not null",
        "            then le.endereco || decode(le.numero, null, null, ', ' || le.numero)",
        "            else cli.endereco || decode(cli.numero, null, null, ', ' || cli.numero) end endereco,",
        "       nvl(case when le.sequencial_local_entrega is not null then le.bairro else cli.bairro end, ' ') bairro,",
        "       substr(korva.so_numero(case when le.sequencial_local_entrega is not null then le.cep else cli.cep end),",
        "              1, 10) cep,",
        "       nvl(le.longitude, nvl(cli.longitude, 0)) longitude, nvl(le.latitude, nvl(cli.latitude, 0)) latitude,",
        "       nvl(le.uf, cli.uf) uf, nvl(le.cidade, cli.cidade) cidade,",
        "       case when le.uf is not null then 'localEntrega' else 'cliente' end identificauf,",
        "       case when le.uf is not null then le.id_cidade_ravex else cli.id_cidade_ravex end id_cidade_ravex,",
        "       case when le.uf is not null then le.id_uf_ravex else cli.id_uf_ravex end id_uf_ravex,",
        "       p.sequencial_local_entrega, tc.id_integracao_ravex gruporeferenciaid,",
        "       cli.id_integracao_ravex pontoreferenciaid, p.id_integracao_ravex ped_integracao_ravex",
        "  from korva_ven.pedido p",
        "  join korva_fin.cliente cli on cli.codigo_cliente = nvl(p.codigo_cliente_remessa, p.codigo_cliente)",
        "  join korva_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = cli.sequencial_tipo_cliente",
        "  left join korva_fin.local_entrega le on le.sequencial_local_entrega = p.sequencial_local_entrega",
        " where p.sequencial_pedido = :sequencial_pedido",
        "   and p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)",
    });
    Q_ValidaClienteRavex = NovaConsulta("Q_ValidaClienteRavex", {
        "select cli.codigo_cliente, tc.sequencial_tipo_cliente, cli.id_integracao_ravex cliente_integracao_ravex,",
        "       tc.id_integracao_ravex tipo_cliente_integracao_ravex",
        "  from korva_fin.cliente cli",
        "  left join korva_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = cli.sequencial_tipo_cliente",
        " where cli.codigo_cliente = :codigo_cliente",
    });
    Q_ItemPedido = NovaConsulta("Q_ItemPedido", {
        "select i.quantidade, i.valor_unitario, i.sequencial_item_pedido, i.id_integracao_ravex item_integracao_ravex,",
        "       p.id_integracao_ravex ped_integracao_ravex, pr.id_integracao_ravex prod_integracao_ravex,",
        "       pr.codigo_produto, pr.sequencial_produto, pr.descricao, pr.unidade_medida_indea, pr.peso_bruto,",
        "       pr.peso_liquido, pr.preco_venda, count(1) over() total_registro",
        "  from korva_ven.item_pedido i",
        "  join korva_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido",
        "  join korva_ven.produto pr on pr.sequencial_produto = i.sequencial_produto",
        " where i.sequencial_pedido = :sequencial_pedido",
        "   and p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)",
    });
    const std::string peso = kPesoItem;
    Q_Peso = NovaConsulta("Q_Peso", {});
    Q_Peso->SQL().Add("select nvl(to_char(pr.codigo_produto), 'TOTAL') codigo_produto,");
    Q_Peso->SQL().Add("       replace(to_char(sum(" + peso + "), 'FM9999999999999d00'), ',', '.') peso_bruto,");
    Q_Peso->SQL().Add("       sum(nvl(i.quantidade_auxiliar, 0)) quantidade_caixa, 0 volume");
    for (const char* l : {"  from korva_ven.item_pedido i",
                          "  join korva_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido",
                          "  join korva_ven.produto pr on pr.sequencial_produto = i.sequencial_produto",
                          " where i.sequencial_pedido = :sequencial_pedido",
                          "   and p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)",
                          "   and pr.codigo_produto = decode(:codigo_produto, 0, pr.codigo_produto, :codigo_produto)",
                          " group by rollup(pr.codigo_produto)", " order by 1"})
        Q_Peso->SQL().Add(l);
    Q_Peso_Alt = NovaConsulta("Q_Peso_Alt", {});
    Q_Peso_Alt->SQL().Add("select pr.codigo_produto, i.valor_unitario, sum(" + peso + ") peso_bruto,");
    Q_Peso_Alt->SQL().Add("       sum((" + peso + ") * i.valor_unitario) valor,");
    Q_Peso_Alt->SQL().Add("       (select replace(to_char(sum((" + peso +
                          ") * i.valor_unitario), 'FM9999999999999d00'), ',', '.')");
    for (const char* l : {"          from korva_ven.item_pedido i",
                          "          join korva_ven.produto pr on pr.sequencial_produto = i.sequencial_produto",
                          "         where i.sequencial_pedido = :sequencial_pedido) valor_total_geral",
                          "  from korva_ven.item_pedido i",
                          "  join korva_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido",
                          "  join korva_ven.produto pr on pr.sequencial_produto = i.sequencial_produto",
                          " where i.sequencial_pedido = :sequencial_pedido",
                          "   and p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)",
                          "   and pr.codigo_produto = decode(:codigo_produto, 0, pr.codigo_produto, :codigo_produto)",
                          " group by pr.codigo_produto, i.valor_unitario", " order by pr.codigo_produto"})
        Q_Peso_Alt->SQL().Add(l);
    Q_PedidoIntegracao = NovaConsulta("Q_PedidoIntegracao", {
        "select pi.id_pedido_integracao, pi.situacao_integracao",
        "  from korva_ven.pedido_integracao pi",
        " where pi.sequencial_pedido = :sequencial_pedido",
    });
}

void TF::AbreItensPedido() {
    Q_ItemPedido->Close();
    Q_ItemPedido->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    Q_ItemPedido->ParamByName("sequencial_pedido").SetAsFloat(vSequencialPedido);
    Q_ItemPedido->Open();
}

void TF::AbrePeso(db::TQuery* q, const std::string& ACodigoProduto) {
    q->Close();
    q->ParamByName("codigo_produto").SetAsFloat(rtl::StrToFloatDef(ACodigoProduto, 0));
    q->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    q->ParamByName("sequencial_pedido").SetAsFloat(vSequencialPedido);
    q->Open();
}

// ---- where the state and city ids are kept ------------------------------------------------

namespace {
bool NoLocalEntrega(db::TQuery* p) {
    return Coluna(p, "identificauf") == "localEntrega" && !p->FieldByName("sequencial_local_entrega").IsNull();
}
}  // namespace

void TF::GravaLocalRavex(const char* AColuna, const std::string& AId) {
    if (NoLocalEntrega(Q_Pedido))
        GravaId("korva_fin.local_entrega", AColuna, "sequencial_local_entrega",
                Q_Pedido->FieldByName("sequencial_local_entrega").AsFloat(), AId);
    else
        GravaId("korva_fin.cliente", AColuna, "codigo_cliente", vCodigoCliente, AId);
}

std::string TF::LocalRavex(const char* AColuna) {
    foundation_detail::Consulta q;
    const bool local = NoLocalEntrega(Q_Pedido);
    q.Linha(std::string("select ") + AColuna + (local ? " from korva_fin.local_entrega" : " from korva_fin.cliente"))
        .Linha(local ? " where sequencial_local_entrega = :chave" : " where codigo_cliente = :chave");
    q.ParamByName("chave").SetAsFloat(local ? Q_Pedido->FieldByName("sequencial_local_entrega").AsFloat()
                                            : vCodigoCliente);
    q.Open();
    return q.IsEmpty() || q.FieldByName(AColuna).IsNull() ? std::string() : q.FieldByName(AColuna).AsString();
}

// ---- the operations -------------------------------------------------------------------------

bool TF::enviarGrupoReferencia(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Tipo de Cliente...", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarGrupoReferencia")) rtl::Abort();
    // The key of the entry is the group id as read before the call.
    const std::string chave = Coluna(Q_ValidaClienteRavex, "tipo_cliente_integracao_ravex");
    foundation_detail::Consulta t;
    t.Linha("select descricao from korva_fin.tipo_cliente where sequencial_tipo_cliente = :tipo");
    t.ParamByName("tipo").SetAsFloat(vSequencialTipoCliente);
    t.Open();
    const std::string envio = json{{"nome", Coluna(&t, "descricao")}}.dump();
    std::string data;
    try {
        // A refused group leaves the type unregistered; the run goes on.
        if (!RequisicaoRavex(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), net::rmPOST, envio, data))
            return true;
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "enviarGrupoReferencia", envio, "Envio de Grupo de Referência Pendente",
              "Atenção! Falha no Envio do Grupo de Referência - " + Resposta(*restResponse, e) +
                  ", verifique no console de integração");
        rtl::Abort();
    }
    vStatusCode = restResponse->StatusCode;
    GravaId("korva_fin.tipo_cliente", "id_integracao_ravex", "sequencial_tipo_cliente", vSequencialTipoCliente, data);
    exibirLog("Tipo de Cliente enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio do Grupo de Referência Concluído", restResponse->Content,
                       envio, chave, vStatusCode, AIdAPI);
    return true;
}

namespace {

// The state and city lookups: found, refused (the highlight line) or failed.
struct TBuscaLocal {
    const char* Nome;  // vRecurso and the log prefix
    const char* Coluna;
    const char* Encontrado;
    const char* NaoEncontrado;
    const char* Pendente;
    const char* LinhaFalha;
};

bool BuscaLocalRavex(TF& t, const TBuscaLocal& b, double AIdAPI, const std::string& ARecurso,
                     const std::string& AEndereco) {
    std::string data;
    try {
        if (!t.RequisicaoRavex(AEndereco, net::rmGET, {}, data)) {
            t.exibirLog(b.NaoEncontrado, TF::kCorDestaque);
            return true;
        }
    } catch (const std::exception& e) {
        t.Falha(t.restResponse->StatusCode, b.Nome, "{}", b.Pendente,
                std::string(b.LinhaFalha) + Resposta(*t.restResponse, e) + ", verifique no console de integração");
        return false;
    }
    t.vStatusCode = t.restResponse->StatusCode;
    t.GravaLocalRavex(b.Coluna, TF::getCamposJsonString(t.restResponse->Content, "id"));
    t.exibirLog(b.Encontrado, TF::kCorSucesso);
    t.GravaLogIntegracao(ARecurso, 0, b.Nome, t.restResponse->Content, "{}", rtl::FloatToStr(t.vSequencialPedido),
                         t.vStatusCode, AIdAPI);
    return true;
}

}  // namespace

bool TF::ObterEstado(double AIdAPI, const std::string& ARecurso) {
    static const TBuscaLocal b{"ObterEstado", "id_uf_ravex", "Estado encontrado com sucesso...",
                               "Estado não encontrada", "Localiza ObterEstado Pendente",
                               "Atenção! Falha no ObterEstado - "};
    exibirLog("Buscando Estado...", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "ObterEstado")) return false;
    // A failure of an earlier step skips the lookup.
    if (vErro) return true;
    const std::string endereco =
        Substitui(Substitui(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), ":sigla", Coluna(Q_Pedido, "uf")),
                  ":pais", "Brasil");
    return BuscaLocalRavex(*this, b, AIdAPI, ARecurso, endereco);
}

bool TF::ObterCidade(double AIdAPI, const std::string& ARecurso) {
    static const TBuscaLocal b{"ObterCidade", "id_cidade_ravex", "Cidade encontrado com sucesso...",
                               "Cidade não encontrada", "Localiza ObterCidade Pendente",
                               "Atenção! Falha no ObterCidade - "};
    if (!RecursoVerificado(AIdAPI, ARecurso, "ObterCidade")) return false;
    if (vErro) return true;
    exibirLog("Buscando Cidade...", kCorPasso);
    // The state id as kept now, also when the state lookup just stored it.
    const std::string endereco = Substitui(
        Substitui(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), ":estadoId", LocalRavex("id_uf_ravex")),
        // The name as stored; blanks and accents travel percent-encoded.
        ":nome", net::UrlEncode(Coluna(Q_Pedido, "cidade")));
    return BuscaLocalRavex(*this, b, AIdAPI, ARecurso, endereco);
}

bool TF::validarPontoReferencia(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Alterando Ponto de Referência...", kCorPasso);
    vExistePontoReferencia = false;
    if (!RecursoVerificado(AIdAPI, ARecurso, "AlterarPontoReferencia")) rtl::Abort();
    const std::string endereco =
        Q_ParametrosIntegracao->FieldByName("recurso").AsString() + Coluna(Q_Pedido, "codigo_cliente");
    std::string data;
    if (!RequisicaoRavexOuFalha(endereco, net::rmGET, "{}", "ValidarPontoReferencia", Chave().c_str(),
                                "Atenção! Falha na Validação do Ponto de Referência - ", "", data))
        rtl::Abort();
    // Ravex answers a null "data" for a customer it does not have.
    if (data == "null") return true;
    const std::string id = getCamposJsonString(restResponse->Content, "id");
    GravaId("korva_fin.cliente", "id_integracao_ravex", "codigo_cliente", vCodigoCliente, id);
    vExistePontoReferencia = true;
    exibirLog("Ponto de Referência validado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Update de Ponto de Referência Concluído", restResponse->Content, "{}", id,
                       vStatusCode, AIdAPI);
    return true;
}

bool TF::enviarPontoReferencia(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Ponto de Referencia...", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarPontoReferencia")) rtl::Abort();
    db::TQuery* p = Q_Pedido;
    if (p->FieldByName("id_cidade_ravex").IsNull()) {
        exibirLog("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na plataforma "
                  "Ravex e envie novamente.",
                  kCorErro);
        rtl::Abort();
    }
    const json corpo{{"codigo", Coluna(p, "codigo_cliente")},
                     {"tipoPessoa", "F"},
                     {"cnPjCpf", Coluna(p, "cgc")},
                     {"numeroIdentificacao", Coluna(p, "inscricao_estadual")},
                     {"nome", Coluna(p, "razao_social")},
                     {"telefone", Coluna(p, "telefone")},
                     {"email", Coluna(p, "e_mail")},
                     {"contato", Coluna(p, "contato")},
                     {"endereco", Coluna(p, "endereco")},
                     {"complemento", ""},
                     {"bairro", Coluna(p, "bairro")},
                     {"cep", Coluna(p, "cep")},
                     {"latitude", Coluna(p, "latitude")},
                     {"longitude", Coluna(p, "longitude")},
                     {"grupoReferenciaId", Coluna(p, "gruporeferenciaid")},
                     {"cidadeId", Coluna(p, "id_cidade_ravex")}};
    const std::string envio = corpo.dump();
    std::string data;
    if (!RequisicaoRavexOuFalha(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), net::rmPOST, envio,
                                "enviarPontoReferencia", "Envio de Ponto de Referência Pendente",
                                "Atenção! Falha no Envio do Ponto de Referência - ", kVerifique, data))
        rtl::Abort();
    GravaId("korva_fin.cliente", "id_integracao_ravex", "codigo_cliente", vCodigoCliente, data);
    exibirLog("Ponto de Referência enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Envio de Ponto de Referência Concluído", restResponse->Content, envio, data,
                       vStatusCode, AIdAPI);
    return true;
}

bool TF::enviarProdutos(double AIdAPI, const std::string& ARecurso) {
    const std::string produto = rtl::FloatToStr(vSequencialProduto);
    exibirLog("Enviando Produto: " + produto, kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarProdutos")) rtl::Abort();
    db::TQuery* i = Q_ItemPedido;
    // The weights as the product keeps them (commas kept).
    const json corpo{{"codigo", Coluna(i, "codigo_produto")},
                     {"descricao", Coluna(i, "descricao")},
                     {"unidade", Coluna(i, "unidade_medida_indea")},
                     {"pesoLiquido", Coluna(i, "peso_liquido")},
                     {"pesoBruto", Coluna(i, "peso_bruto")}};
    const std::string envio = corpo.dump();
    std::string data;
    if (!RequisicaoRavexOuFalha(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), net::rmPOST, envio,
                                "enviarProdutos", "Envio de Produto Pendente", "Atenção! Falha no Envio do Produto - ",
                                kVerifique, data))
        return false;
    GravaId("korva_ven.produto", "id_integracao_ravex", "sequencial_produto", vSequencialProduto, data);
    exibirLog("Produto: " + produto + " enviado com sucesso!", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Envio de Produto Concluído", restResponse->Content, envio, produto, vStatusCode,
                       AIdAPI);
    return true;
}

bool TF::enviarPedido(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Pedido", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarPedido")) rtl::Abort();
    AbrePeso(Q_Peso, "0");
    AbrePeso(Q_Peso_Alt, "0");
    Q_Peso->Last();  // the total
    db::TQuery* p = Q_Pedido;
    const std::string peso = Coluna(Q_Peso, "peso_bruto");
    const json corpo{{"numero", Coluna(p, "sequencial_pedido")},
                     {"estimativaEntrega", DataHoraColuna(p, "data_entrega")},
                     {"dataPedido", DataHoraColuna(p, "data_emissao")},
                     {"pesoBruto", peso},
                     {"pesoLiquido", peso},
                     {"valorPedido", Coluna(Q_Peso_Alt, "valor_total_geral")},
                     {"observacoes", Coluna(p, "observacao")},
                     {"unidadeId", Coluna(Q_Parametros, "id_empresa_ravex")},
                     {"pontoReferenciaId", Coluna(p, "pontoreferenciaid")}};
    const std::string envio = corpo.dump();
    std::string data;
    if (!RequisicaoRavexOuFalha(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), net::rmPOST, envio,
                                "enviarPedido", "Envio de Pedido Pendente", "Atenção! Falha no Envio do Pedido - ",
                                ", verique no console de integração", data))
        return false;
    GravaId("korva_ven.pedido", "id_integracao_ravex", "sequencial_pedido", vSequencialPedido, data);
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio do Pedido Concluído", restResponse->Content, envio, data,
                       vStatusCode, AIdAPI);
    return true;
}

bool TF::enviarItensPedido(double AIdAPI, const std::string& ARecurso) {
    const std::string item = rtl::FloatToStr(vSequencialItemPedido);
    exibirLog("Enviando Item: " + item, kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarItensPedido")) rtl::Abort();
    db::TQuery* i = Q_ItemPedido;
    // The weight of all the order's items of this product.
    AbrePeso(Q_Peso, Coluna(i, "codigo_produto"));
    const std::string peso = Coluna(Q_Peso, "peso_bruto");
    const std::string endereco = Substitui(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), ":id_pedido",
                                           Coluna(i, "ped_integracao_ravex"));
    const json corpo{{"quantidade", Coluna(i, "quantidade")},
                     {"valorUnitario", ComPonto(i, "valor_unitario")},
                     {"produtoId", Coluna(i, "prod_integracao_ravex")},
                     {"pesoBruto", peso},
                     {"pesoLiquido", peso}};
    const std::string envio = corpo.dump();
    std::string data;
    try {
        if (!RequisicaoRavex(endereco, net::rmPOST, envio, data)) return false;  // refused: silent
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "enviarItensPedido", envio, "Envio de Itens do Pedido Pendente",
              "Atenção! Falha no Envio de Itens do Pedido - " + Resposta(*restResponse, e) +
                  ", verifique no console de integração");
        return false;
    }
    vStatusCode = restResponse->StatusCode;
    GravaId("korva_ven.item_pedido", "id_integracao_ravex", "sequencial_item_pedido", vSequencialItemPedido, data);
    exibirLog("Itens do Pedido: " + item + " enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Itens do Pedido Concluído", restResponse->Content, envio,
                       item, vStatusCode, AIdAPI);
    return true;
}
