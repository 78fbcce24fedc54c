// Ravex: a billed loading list reported as a billed trip, one delivery per
// order, one invoice per authorised NF-e and the invoices' items. Each
// record Ravex accepts keeps its Ravex id on the ERP row it came from, so
// the next "Envia" sends only what is still missing; "Cancela" cancels
// the trip and clears every id again.
#include <string>

#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens_Detalhe.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

using json = nlohmann::ordered_json;
using TF = TF_IntegracaoMonitoramentoViagens;
using monitoramento_detail::Abre;
using monitoramento_detail::Coluna;
using monitoramento_detail::DataHora;
using monitoramento_detail::ComPonto;
using monitoramento_detail::GravaId;
using monitoramento_detail::Resposta;
using monitoramento_detail::Substitui;



// Company filter shared by the queries of this unit; each must name the loading list table r.
// Company 0 means no filter, as decode then compares r.codigo_empresa with itself; company 3 keeps
// the rows whose codigo_empresa is 3. A list with a null company matches neither way.
constexpr const char* kEmpresa = "   and r.codigo_empresa = decode(:codigo_empresa, 0, r.codigo_empresa, :codigo_empresa)";

}  // namespace

// Creates the four queries of the trip without opening them. Their parameters are set later by
// Abre, and for the items also by AbreItensNotaFiscal, so this must run before any sending or
// cancelling.
void TF::CriaConsultasRavex() {
    // No row comes back for a cancelled or transshipment list, or for one with a returned invoice,
    // and the callers treat that as nothing to send. The vehicle, its owner and the parameters are
    // left joins: when one is missing the trip still has a row, with null ids. An unsent trip
    // shows id_monitoramento as 0, not null.
    Q_ViagemFaturada = NovaConsulta("Q_ViagemFaturada", {
        "select r.sequencial_romaneio identificador,",
        "       r.data_saida estimativainicio, r.data_saida + 1 estimativafim,",
        "       0 temperaturaminima, 0 temperaturamaxima, 'DIS' tipo,",
        "       (select sum(ns.peso_bruto) from korva_mat.nota_saida ns",
        "         where ns.sequencial_romaneio = r.sequencial_romaneio) pesobrutototal,",
        "       (select sum(ns.peso_liquido) from korva_mat.nota_saida ns",
        "         where ns.sequencial_romaneio = r.sequencial_romaneio) pesoliquidototal,",
        "       (select sum(ns.valor_total) from korva_mat.nota_saida ns",
        "         where ns.sequencial_romaneio = r.sequencial_romaneio) valor,",
        "       (select sum(ns.quantidade_volumes) from korva_mat.nota_saida ns",
        "         where ns.sequencial_romaneio = r.sequencial_romaneio) quantidadecaixas,",
        "       r.km_final kmestimado,",
        "       0 possuemordemespecial, 0 divisaoempresarial, 0 origemid, 0 destinoid, 0 tabelafreteid,",
        "       0 motoristaid, 0 viagemplanejadaid, 0 projetoid,",
        "       pa.id_embarcador_ravex, pa.id_empresa_ravex unidadeid,",
        "       pr.id_integracao_ravex cooperativaid, pr.id_integracao_ravex transportadoraid,",
        "       eq.id_integracao_ravex veiculoid,",
        "       nvl(r.id_viagem_monitoramento,0) id_monitoramento",
        "  from korva_ven.romaneio r",
        "  left join korva_fro.equipamento eq on eq.codigo_equipamento = r.codigo_veiculo",
        "  left join korva_fro.proprietario pr on pr.codigo_proprietario = eq.codigo_proprietario",
        "  left join korva_ven.parametros pa on pa.codigo_empresa = r.codigo_empresa",
        "  join korva_fis.empresa em on em.codigo_empresa = r.codigo_empresa",
        "  join korva.config_korva ck on 1 = 1",
        " where r.sequencial_romaneio = :sequencial_romaneio",
        kEmpresa,
        "   and nvl(r.transbordo_carga, 0) = 0",
        "   and r.situacao <> 'C'",
        "   and not exists (select 1 from korva_ven.pedido p",
        "                     join korva_mat.nota_saida ns on ns.sequencial_pedido = p.sequencial_pedido",
        "                     join korva_mat.nota_devolucao nd on nd.sequencial_nota_saida = ns.sequencial_nota_saida",
        "                    where p.sequencial_romaneio = r.sequencial_romaneio)",
    });
    // Numbered over the loading order descending: the order loaded last is
    // delivered first. The customer is the one the order was registered
    // with (the delivery target when set): the reference point and the
    // fallback location are where the goods go.
    Q_Entregas = NovaConsulta("Q_Entregas", {
        "select rownum sequencia, x.*",
        "  from (select 1 quantidadeestimadanotasfiscais,",
        "               nvl(le.latitude, cli.latitude) latitude, nvl(le.longitude, cli.longitude) longitude,",
        "               null dataestimadainicioentrega, null dataestimadafimentrega, null agendamentodatahora,",
        "               (select sum(ns.peso_bruto) from korva_mat.nota_saida ns",
        "                 where ns.sequencial_pedido = p.sequencial_pedido) peso_bruto,",
        "               (select sum(ns.peso_liquido) from korva_mat.nota_saida ns",
        "                 where ns.sequencial_pedido = p.sequencial_pedido) peso_liquido,",
        "               0 cubagem, tc.descricao tipocliente,",
        "               nvl(le.cidade, cli.cidade) || '/' || nvl(le.uf, cli.uf) cidade,",
        "               nvl(le.bairro, cli.bairro) bairro,",
        "               cli.id_integracao_ravex pontoreferenciaid,",
        "               p.sequencial_pedido, p.id_entrega_monitoramento",
        "          from korva_ven.pedido p",
        "          join korva_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio",
        "          left join korva_fin.local_entrega le on le.sequencial_local_entrega = p.sequencial_local_entrega",
        "          left join korva_fin.cliente cli on cli.codigo_cliente = nvl(p.codigo_cliente_remessa, p.codigo_cliente)",
        "          left join korva_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = cli.sequencial_tipo_cliente",
        "         where p.sequencial_romaneio = :sequencial_romaneio",
        kEmpresa,
        "           and r.situacao <> 'C'",
        "         order by p.ordem_carregamento desc, p.sequencial_pedido) x",
    });
    // Only authorised invoices and authorised CT-es count, and the CT-e is optional. Each row
    // carries the trip id and, under the name numeropedido, the delivery id; the invoice addresses
    // are built from them, so this query has to be reopened after those ids are saved.
    Q_NotasFiscais = NovaConsulta("Q_NotasFiscais", {
        "select 1 sequencia, 'E' tipoocorrencia, nf.numero_documento numero, nf.serie,",
        "       sum(nf.peso_bruto) pesobruto, sum(nf.peso_liquido) pesoliquido, sum(nf.valor_total) valor,",
        "       sum(nf.quantidade_volumes) quantidadecaixas,",
        "       ct.numero_documento numerocte, ct.data_emissao dataemissaocte,",
        "       nvl(nf.valor_total_carga,0) valorcte,",
        "       pa.id_embarcador_ravex remetendeid,",
        "       sum(nf.quantidade_volumes) quantidadeestimadaitens,",
        "       r.id_viagem_monitoramento, ns.sequencial_nota_saida,",
        "       p.id_entrega_monitoramento numeropedido,",
        "       nf.id_integracao_monitoramento id_monitoramento_nota, nf.id_nota_fiscal",
        "  from korva_nfe.nota_fiscal nf",
        "  join korva_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal",
        "  join korva_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido",
        "                        and p.sequencial_romaneio = ns.sequencial_romaneio",
        "  join korva_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio",
        "  left join (select cvp.sequencial_nota_saida, c.numero_documento, c.data_emissao",
        "               from korva_fis.cte_viagem_pedido cvp",
        "               join korva_fis.cte_viagem cv on cv.id_cte_viagem = cvp.id_cte_viagem",
        "               join korva_fis.cte c on c.id_cte = cvp.id_cte",
        "              where c.situacao = 'A') ct on ct.sequencial_nota_saida = ns.sequencial_nota_saida",
        "  left join korva_ven.parametros pa on pa.codigo_empresa = r.codigo_empresa",
        " where nf.situacao = 'A'",
        "   and ns.sequencial_romaneio = :sequencial_romaneio",
        kEmpresa,
        "   and r.situacao <> 'C'",
        " group by nf.numero_documento, nf.serie, ct.numero_documento, ct.data_emissao, nvl(nf.valor_total_carga,0),",
        "          pa.id_embarcador_ravex, r.id_viagem_monitoramento, ns.sequencial_nota_saida,",
        "          p.id_entrega_monitoramento, nf.id_integracao_monitoramento, nf.id_nota_fiscal",
    });
    // Both weights from the quantity: the net weight sent is the gross one.
    Q_ItensNotasFiscais = NovaConsulta("Q_ItensNotasFiscais", {
        "select rownum sequencia, rownum prioridade, x.*",
        "  from (select i.codigo_produto referenciaitem, i.descricao descricaoitem, i.unidade_medida unidade,",
        "               i.valor_unitario valorunitario, i.quantidade_volumes quantidade,",
        "               decode(i.unidade_medida, 'KG', i.quantidade, i.quantidade * p.peso_bruto) pesobruto,",
        "               decode(i.unidade_medida, 'KG', i.quantidade, i.quantidade * p.peso_bruto) pesoliquido,",
        "               i.id_item_nota, i.id_integracao_monitoramento, i.id_nota_fiscal,",
        "               p.id_integracao_ravex produtoid",
        "          from korva_nfe.item_nota i",
        "          join korva_mat.nota_saida ns on ns.id_nota_fiscal = i.id_nota_fiscal",
        "          join korva_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio",
        "          join korva_ven.produto p on p.codigo_produto = i.codigo_produto",
        "         where i.id_nota_fiscal = :id_nota_fiscal",
        "           and ns.sequencial_romaneio = :sequencial_romaneio",
        kEmpresa,
        "           and r.situacao <> 'C'",
        "         order by ns.sequencial_nota_saida, i.id_item_nota) x",
    });
}

// Opens the group of queries named by vProcesso; an unknown name, or a layout other than "X",
// leaves everything as it was.
void TF::openQuerys(const std::string& vProcesso) {
    if (Layout() != "X") return;
    if (vProcesso == "MonitoramentoRavex") {
        // Reopening puts all three back on their first row, so a loop over one of them has to find
        // its row again after calling this.
        for (db::TQuery* q : {Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais}) Abre(q, vCodigoEmpresa, vSequencialRomaneio);
    }
    if (vProcesso == "EnviaPedidoRavex") {
        // Order first, then its customer: the second query takes its parameter from the first
        // one's row.
        Q_Pedido->Close();
        Q_Pedido->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
        Q_Pedido->ParamByName("sequencial_pedido").SetAsFloat(vSequencialPedido);
        Q_Pedido->Open();
        // The customer registered: the one the goods go to.
        Q_ValidaClienteRavex->Close();
        // An order that was not found looks up customer 0, so the query is still opened and no
        // customer of an earlier order stays in it.
        Q_ValidaClienteRavex->ParamByName("codigo_cliente").SetAsFloat(
            Q_Pedido->IsEmpty() ? 0 : Q_Pedido->FieldByName("codigo_cliente").AsFloat());
        Q_ValidaClienteRavex->Open();
        // Both codes fall back to 0 when no customer is found, which clears what an earlier order
        // left in these fields.
        vCodigoCliente = Q_ValidaClienteRavex->IsEmpty() ? 0 : Q_ValidaClienteRavex->FieldByName("codigo_cliente").AsFloat();
        vSequencialTipoCliente =
            Q_ValidaClienteRavex->IsEmpty() ? 0 : Q_ValidaClienteRavex->FieldByName("sequencial_tipo_cliente").AsFloat();
    }
}

// Opens the items of the invoice in vSequencialNota, which the caller sets first. The invoice id
// is bound before Abre, since Abre receives just the company and the loading list.
void TF::AbreItensNotaFiscal() {
    Q_ItensNotasFiscais->Close();
    Q_ItensNotasFiscais->ParamByName("id_nota_fiscal").SetAsFloat(vSequencialNota);
    Abre(Q_ItensNotasFiscais, vCodigoEmpresa, vSequencialRomaneio);
}

// Sends the items of the current invoice that have no Ravex id yet. False means an item failed and
// the rest were not tried; a refused item counts as handled, so the loop goes on and that item is
// tried again on the next run.
bool TF::EnviaItensPendentes(double AIdAPI, const char* ALinha) {
    AbreItensNotaFiscal();
    exibirLog(ALinha, kCorPasso);
    for (db::TQuery* i = Q_ItensNotasFiscais; !i->Eof(); i->Next()) {
        const std::string item = "Item Nota Fiscal: " + Coluna(i, "id_item_nota");
        // The stored id is the sole mark of an item already sent; sending it again would register
        // it twice.
        if (!i->FieldByName("id_integracao_monitoramento").IsNull()) {
            exibirLog(item + " já está integrado com Ravex", kCorDestaque);
            continue;
        }
        // Set before the call because enviarItensNotasFiscais stores the new id on the row of this
        // key, while it reads the body from the query's current row.
        vSequencialItemNota = i->FieldByName("id_item_nota").AsFloat();
        exibirLog(item, kCorPasso);
        if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais")) return false;
    }
    return true;
}

// Decides what counts as accepted for every Ravex request: status 200 and "success" equal to true,
// both together. A 200 with success false is a refusal, and so is a 201 with success true. AData
// is written on acceptance alone. Exceptions are left to the callers, which tell a refusal (false)
// from a failure (exception).
bool TF::RequisicaoRavex(const std::string& AEndereco, net::TRESTRequestMethod AMetodo, const std::string& ACorpo,
                         std::string& AData) {
    ExecutaRequisicao(AEndereco, AMetodo, ACorpo);
    const std::string& r = restResponse->Content;
    if (restResponse->StatusCode != 200 || getCamposJsonString(r, "success") != "true") return false;
    AData = getCamposJsonString(r, "data");
    return true;
}

// For callers that make no difference between refusal and failure: the refusal is thrown with the
// answer as its text and caught just below, so both end in one Falha and false.
bool TF::RequisicaoRavexOuFalha(const std::string& AEndereco, net::TRESTRequestMethod AMetodo,
                                const std::string& AEnvio, const char* ANome, const char* APendente,
                                const std::string& ALinha, const char* ASufixo, std::string& AData) {
    try {
        // A GET goes out with an empty body, but AEnvio is still what the failure records as sent.
        if (!RequisicaoRavex(AEndereco, AMetodo, AMetodo == net::rmGET ? std::string() : AEnvio, AData))
            throw rtl::Exception(restResponse->Content);
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, ANome, AEnvio, APendente, ALinha + Resposta(*restResponse, e) + ASufixo);
        return false;
    }
    // Updated on success alone; after a false result vStatusCode still holds the status of an
    // earlier request.
    vStatusCode = restResponse->StatusCode;
    return true;
}

// Posts one record and keeps three outcomes apart. Aceito leaves the new id in AData and the
// status in vStatusCode; Recusado has only logged the answer on the screen; Falhou has gone
// through Falha. Storing the id and writing the success log are left to the caller.
TF::TEnvioRavex TF::EnviaRegistroRavex(const std::string& AEndereco, const std::string& AEnvio, const char* ANome,
                                      const char* APendente, const char* ATexto, bool AMarcaErro, std::string& AData) {
    try {
        if (!RequisicaoRavex(AEndereco, net::rmPOST, AEnvio, AData)) {
            exibirLog(restResponse->Content, kCorErro);
            // The trip and the deliveries ask for this mark, because what follows them needs their
            // id. The items do not, so one refused item does not stop the others.
            if (AMarcaErro) vErro = true;
            return TEnvioRavex::Recusado;
        }
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, ANome, AEnvio, APendente,
              std::string("Atenção! Falha no Envio de ") + ATexto + " - " + Resposta(*restResponse, e) +
                  ", verique no console de integração");
        return TEnvioRavex::Falhou;
    }
    vStatusCode = restResponse->StatusCode;
    return TEnvioRavex::Aceito;
}

// ---- the dispatcher's "X" branch of "Envia" ---------------------------------------------------

void TF::EnviaViagemFaturadaRavex(double AIdAPI) {
    // The order of the steps is fixed by the addresses: a delivery needs the trip's id, an invoice
    // needs the trip's and the delivery's, an item needs all three. After each level the queries
    // are reopened to pick up the ids just saved. Records that already have an id are skipped, so
    // a run that stopped halfway can be repeated.
    Abre(Q_ViagemFaturada, vCodigoEmpresa, vSequencialRomaneio);
    if (Q_ViagemFaturada->IsEmpty()) {
        // Said, so that a cancelled, transshipment or returned load is not
        // mistaken for a trip sent.
        exibirLog("Romaneio " + Chave() +
                      " cancelado, de transbordo ou com nota devolvida: nenhuma viagem faturada a enviar",
                  kCorErro);
        return;
    }
    // The lookup is there for the log. Finding the trip changes nothing below, where the id stored
    // on the loading list decides; a failed check or request does stop the run.
    if (!localizarViagemFaturadaIdentificador(AIdAPI, "localizarViagemFaturadaIdentificador")) return;
    // Compared with 0 because the query turns a missing trip id into 0; the deliveries and
    // invoices below are tested for null instead.
    if (Q_ViagemFaturada->FieldByName("id_monitoramento").AsFloat() == 0) {
        if (!enviarViagemFaturada(AIdAPI, "enviarViagemFaturada")) return;
    } else {
        exibirLog("Viagem já está integrado com Ravex", kCorDestaque);
    }
    // A refused trip also returns true from enviarViagemFaturada, so vErro is what keeps
    // deliveries from being sent to a trip that does not exist.
    if (vErro) return;
    // The trip row was read before its id was saved. Without reopening, a new trip's deliveries
    // would be addressed to trip 0.
    openQuerys("MonitoramentoRavex");

    for (db::TQuery* e = Q_Entregas; !e->Eof(); e->Next()) {
        // enviarEntrega stores the delivery's id under this key, so it must follow the loop's row.
        vSequencialPedido = e->FieldByName("sequencial_pedido").AsFloat();
        const std::string pedido = rtl::FloatToStr(vSequencialPedido);
        exibirLog("Localizando Entrega: " + pedido, kCorPasso);
        // As with the trip, a delivery found or not found gives true and does not affect whether
        // it is sent.
        if (!localizarEntrega(AIdAPI, "localizarEntrega")) return;
        exibirLog("Enviando Entrega", kCorPasso);
        // This column has no nvl in the query, so null means the order has not been accepted as a
        // delivery yet.
        if (e->FieldByName("id_entrega_monitoramento").IsNull()) {
            exibirLog("Entrega do pedido: " + pedido, kCorPasso);
            if (!enviarEntrega(AIdAPI, "enviarEntregas")) return;
            // A refused delivery ends the deliveries: the rest are not
            // reported as integrated.
            if (vErro) return;
        } else if (vSequencialPedido == 0) {
            exibirLog("Entrega já está integrado com Ravex", kCorDestaque);
        } else {
            exibirLog("Entrega do pedido: " + pedido + " já está integrado com Ravex", kCorDestaque);
        }
    }
    if (vErro) return;
    // Reopened once more so that the invoice rows carry the delivery ids just stored on their
    // orders.
    openQuerys("MonitoramentoRavex");
    exibirLog("Enviando Notas Fiscais", kCorPasso);

    for (db::TQuery* n = Q_NotasFiscais; !n->Eof(); n->Next()) {
        // Selects the invoice for the calls below: its id is stored under this key and its items
        // are opened by it.
        vSequencialNota = n->FieldByName("id_nota_fiscal").AsFloat();
        const std::string nota =
            "Nota Fiscal Documento: " + Coluna(n, "numero") + " Série: " + Coluna(n, "serie");
        // A new invoice and an integrated one take different paths: enviarNotasFiscais sends the
        // items itself, so the new one skips the check for pending items.
        if (n->FieldByName("id_monitoramento_nota").IsNull()) {
            exibirLog(nota, kCorPasso);
            // False here is a refused or failed invoice and ends the run; the later invoices wait
            // for the next "Envia".
            if (!enviarNotasFiscais(AIdAPI, "enviarNotasFiscais")) return;
            // The invoice re-opened its queries: back to its own row.
            if (!n->Locate("id_nota_fiscal", vSequencialNota)) return;
            continue;
        }
        exibirLog(nota + " já está integrado com Ravex", kCorDestaque);
        // An invoice accepted earlier may still lack items, refused or not reached in that run;
        // they are completed here. Unlike the items of a new invoice, a failure among these ends
        // the run.
        if (!EnviaItensPendentes(AIdAPI, "Verificando Itens Pendentes de Nota Fiscal Integrada")) return;
    }
    exibirLog("Notas Fiscal Concluída", kCorSucesso);
}

// ---- the operations ---------------------------------------------------------------------------

bool TF::localizarViagemFaturadaIdentificador(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Localizando Viagem Faturada", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "localizarViagemFaturadaIdentificador")) return false;
    // The list number is appended to the configured address; Q_ViagemFaturada must be open and on
    // its row.
    const std::string endereco =
        Q_ParametrosIntegracao->FieldByName("recurso").AsString() + Coluna(Q_ViagemFaturada, "identificador");
    std::string data;
    try {
        // Any refusal reads as "not found", a status other than 200 included; the answer's text is
        // not looked at.
        if (!RequisicaoRavex(endereco, net::rmGET, {}, data)) {
            exibirLog("Viagem Faturada não encontrada", kCorDestaque);
            return true;
        }
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "localizarViagemFaturadaIdentificador", "{}",
              "Localiza Viagem Faturada Pendente",
              "Atenção! Falha no Localiza Viagem Faturada - " + Resposta(*restResponse, e) +
                  ", verifique no console de integração");
        return false;
    }
    // Taken before the log is written, as the log records vStatusCode and not the response's own
    // field.
    vStatusCode = restResponse->StatusCode;
    exibirLog("Viagem Faturada encontrada", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Localiza Viagem Faturada", restResponse->Content, "{}", Chave(), vStatusCode,
                       AIdAPI);
    return true;
}

// Returns true also when Ravex refuses the trip; the caller has to test vErro as well. False means
// the resource check or the request failed.
bool TF::enviarViagemFaturada(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Viagem Faturada", kCorPasso);
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarViagemFaturada")) return false;
    const std::string endereco = Q_ParametrosIntegracao->FieldByName("recurso").AsString();
    // The trip is expected from now until the same time tomorrow.
    const rtl::TDateTime inicio = U_KORVA::RetornaDataServidor();
    // One unit of TDateTime is a day, so 10 March 08:00 gives 11 March 08:00. These server times
    // are sent in place of the query's estimativainicio and estimativafim, which come from the
    // list's departure date.
    const rtl::TDateTime fim = U_KORVA::RetornaDataServidor() + 1;
    db::TQuery* v = Q_ViagemFaturada;
    // The temperatures and the business division, origin, destination, freight table, driver,
    // planned trip and project ids are the constant zeros of the query. The shipper and unit come
    // from the company's parameters, and the carrier id, sent also as the cooperative, from the
    // vehicle's owner.
    const json corpo{{"identificador", Coluna(v, "identificador")},
                     {"estimativaInicio", DataHora(inicio)},
                     {"estimativaFim", DataHora(fim)},
                     {"temperaturaMinima", Coluna(v, "temperaturaminima")},
                     {"temperaturaMaxima", Coluna(v, "temperaturamaxima")},
                     {"produto", ""},
                     {"observacoes", ""},
                     {"tipo", Coluna(v, "tipo")},
                     {"pesoBrutoTotal", ComPonto(v, "pesobrutototal")},
                     {"pesoLiquidoTotal", ComPonto(v, "pesoliquidototal")},
                     {"valor", ComPonto(v, "valor")},
                     {"numeroOrdemCarregamento", ""},
                     {"kmEstimado", Coluna(v, "kmestimado")},
                     {"quantidadeCaixas", Coluna(v, "quantidadecaixas")},
                     {"possuiOrdemEspecial", false},
                     {"divisaoEmpresarial", Coluna(v, "divisaoempresarial")},
                     {"computarIndicador", true},
                     {"origemId", Coluna(v, "origemid")},
                     {"destinoId", Coluna(v, "destinoid")},
                     {"tabelaFreteId", Coluna(v, "tabelafreteid")},
                     {"motoristaId", Coluna(v, "motoristaid")},
                     {"embarcadorId", Coluna(v, "id_embarcador_ravex")},
                     {"unidadeId", Coluna(v, "unidadeid")},
                     {"cooperativaId", Coluna(v, "cooperativaid")},
                     {"transportadoraId", Coluna(v, "transportadoraid")},
                     {"veiculoId", Coluna(v, "veiculoid")},
                     {"viagemPlanejadaId", Coluna(v, "viagemplanejadaid")},
                     {"projetoId", Coluna(v, "projetoid")}};
    const std::string envio = corpo.dump();
    std::string data;
    // The switch returns for both unaccepted outcomes, so the id below is stored only from an
    // accepted answer.
    switch (EnviaRegistroRavex(endereco, envio, "enviarViagemFaturada", "Envio de Viagem Faturada Pendente", "Viagem Faturada", true, data)) {
        case TEnvioRavex::Recusado: return true;
        case TEnvioRavex::Falhou: return false;
        case TEnvioRavex::Aceito: break;
    }
    // From now on id_monitoramento is no longer 0 when the query is reopened, which is what stops
    // a second sending.
    GravaId("korva_ven.romaneio", "id_viagem_monitoramento", "sequencial_romaneio", vSequencialRomaneio, data);
    exibirLog("Viagem Faturada enviada com sucesso", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Viagem Faturada Concluído", restResponse->Content, envio,
                       "", vStatusCode, AIdAPI);
    return true;
}

// Asks whether the trip already has a delivery at the customer's reference point. The result is
// logged and not stored; true covers both found and not found.
bool TF::localizarEntrega(double AIdAPI, const std::string& ARecurso) {
    if (!RecursoVerificado(AIdAPI, ARecurso, "localizarEntrega")) return false;
    std::string endereco = Q_ParametrosIntegracao->FieldByName("recurso").AsString();
    // This id is right only if Q_ViagemFaturada was reopened after the trip was accepted.
    endereco = Substitui(endereco, ":id_viagem_monitoramento", Coluna(Q_ViagemFaturada, "id_monitoramento"));
    // Despite the placeholder's name, what goes in is the customer's Ravex id, so two orders for
    // the same customer ask with the same address.
    endereco = Substitui(endereco, ":id_integracao_ravex_pedido", Coluna(Q_Entregas, "pontoreferenciaid"));
    std::string data;
    try {
        // Not found is the normal case for a delivery about to be sent, so it is logged as a
        // notice and does not stop the run.
        if (!RequisicaoRavex(endereco, net::rmGET, {}, data)) {
            exibirLog("Entrega não encontrada", kCorDestaque);
            return true;
        }
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "localizarEntrega", "{}", "Localiza Entrega Pendente",
              "Atenção! Falha no Localiza Entrega - " + Resposta(*restResponse, e) +
                  ", verifique no console de integração");
        return false;
    }
    vStatusCode = restResponse->StatusCode;
    exibirLog("Entrega encontrada", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Localiza Entrega", restResponse->Content, "{}",
                       Coluna(Q_ViagemFaturada, "identificador"), vStatusCode, AIdAPI);
    return true;
}

// Sends the current row of Q_Entregas as a delivery of the trip. As with the trip, a refusal
// returns true and sets vErro.
bool TF::enviarEntrega(double AIdAPI, const std::string& ARecurso) {
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarEntrega")) return false;
    const std::string endereco = Substitui(Q_ParametrosIntegracao->FieldByName("recurso").AsString(),
                                           ":id_viagem_monitoramento", Coluna(Q_ViagemFaturada, "id_monitoramento"));
    db::TQuery* e = Q_Entregas;
    // The sequence counts all orders of the list, sent ones included, so a later run gives a
    // pending delivery the same number while the list is unchanged. With loading orders 1, 2 and
    // 3, the order loaded third gets sequence 1 and the one loaded first gets 3.
    const json corpo{{"sequencia", Coluna(e, "sequencia")},
                     {"quantidadeEstimadaNotasFiscais", Coluna(e, "quantidadeestimadanotasfiscais")},
                     {"latitude", Coluna(e, "latitude")},
                     {"longitude", Coluna(e, "longitude")},
                     {"dataEstimadaInicioEntrega", nullptr},
                     {"dataEstimadaFimEntrega", nullptr},
                     {"pesoBruto", ComPonto(e, "peso_bruto")},
                     {"pesoLiquido", ComPonto(e, "peso_liquido")},
                     {"cubagem", 0},
                     {"tipoCliente", Coluna(e, "tipocliente")},
                     {"cidade", Coluna(e, "cidade")},
                     {"bairro", Coluna(e, "bairro")},
                     {"pontoReferenciaId", Coluna(e, "pontoreferenciaid")},
                     {"agendamentoDataHora", nullptr}};
    const std::string envio = corpo.dump();
    std::string data;
    // A refusal is marked in vErro, which makes the loop in EnviaViagemFaturadaRavex stop after
    // this delivery.
    switch (EnviaRegistroRavex(endereco, envio, "enviarEntrega", "Envio de Entrega Pendente", "Entrega", true, data)) {
        case TEnvioRavex::Recusado: return true;
        case TEnvioRavex::Falhou: return false;
        case TEnvioRavex::Aceito: break;
    }
    // The id is stored on the order; the invoice query reads it from there as numeropedido.
    GravaId("korva_ven.pedido", "id_entrega_monitoramento", "sequencial_pedido", vSequencialPedido, data);
    exibirLog("Entrega enviada com sucesso", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Entrega Concluído", restResponse->Content, envio,
                       rtl::FloatToStr(vSequencialPedido), vStatusCode, AIdAPI);
    return true;
}

// The invoice operations address the invoice's own trip and delivery.
namespace {
// Fills in the trip and the delivery from the invoice row itself. The column numeropedido holds
// the delivery's Ravex id, not the order number. Placeholders other than these two are left for
// the caller, as the items do with the invoice's id.
std::string EnderecoNota(const std::string& recurso, db::TQuery* n) {
    return Substitui(Substitui(recurso, ":id_viagem_monitoramento", Coluna(n, "id_viagem_monitoramento")),
                     ":id_entrega_monitoramento", Coluna(n, "numeropedido"));
}
}  // namespace

// Sends the current invoice and then its items. A resource check that fails aborts the whole
// action here, where the trip and the deliveries return false. A refused invoice is treated as a
// failure and gives false, without using vErro.
bool TF::enviarNotasFiscais(double AIdAPI, const std::string& ARecurso) {
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarNotasFiscais")) rtl::Abort();
    db::TQuery* n = Q_NotasFiscais;
    const std::string endereco = EnderecoNota(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), n);
    // Not const, unlike the other bodies, because the CT-e fields are added only when there is
    // one. ordered_json writes fields in the order they were inserted, so those come before
    // remetenteId.
    json corpo{{"sequencia", Coluna(n, "sequencia")},
               {"numero", Coluna(n, "numero")},
               {"serie", Coluna(n, "serie")},
               {"tipoOperacao", Coluna(n, "tipoocorrencia")},
               {"estimativaInicio", nullptr},
               {"estimativaFim", nullptr},
               {"pesoBruto", ComPonto(n, "pesobruto")},
               {"pesoLiquido", ComPonto(n, "pesoliquido")},
               {"cubagem", 0},
               {"valor", ComPonto(n, "valor")},
               {"quantidadeCaixas", ComPonto(n, "quantidadecaixas")},
               {"observacoes", nullptr},
               {"numeroOrdem", nullptr},
               {"ordemEspecial", false}};
    // The CT-e is a left join in the query: without an authorised one its number is null, and the
    // three fields are left out instead of being sent empty.
    if (!n->FieldByName("numerocte").IsNull()) {
        corpo["numeroCte"] = Coluna(n, "numerocte");
        corpo["dataEmissaoCte"] = DataHora(n->FieldByName("dataemissaocte").AsDateTime());
        corpo["valorCte"] = ComPonto(n, "valorcte");
    }
    corpo["remetenteId"] = Coluna(n, "remetendeid");
    corpo["quantidadeEstimadaItens"] = ComPonto(n, "quantidadeestimadaitens");
    corpo["gerenteId"] = 0;
    corpo["supervisorId"] = 0;
    corpo["vendedorId"] = 0;
    // This sends the delivery's Ravex id, the same value that is in the address.
    corpo["numeroPedido"] = Coluna(n, "numeropedido");
    const std::string envio = corpo.dump();
    // The try goes on past the request: an error while storing the id, writing the log or sending
    // the items is reported as a failure of this invoice too.
    try {
        std::string data;
        // Thrown so that a refusal reaches the catch below and is reported through Falha with the
        // invoice's body.
        if (!RequisicaoRavex(endereco, net::rmPOST, envio, data)) throw rtl::Exception(restResponse->Content);
        vStatusCode = restResponse->StatusCode;
        const std::string nota = rtl::FloatToStr(vSequencialNota);
        // Stored before the items are sent, since their address contains this id. It also means
        // that an interruption from here on does not cause the invoice to be sent again.
        GravaId("korva_nfe.nota_fiscal", "id_integracao_monitoramento", "id_nota_fiscal", vSequencialNota, data);
        exibirLog("Nota Fiscal enviada com sucesso", kCorSucesso);
        GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Nota Fiscal Concluído", restResponse->Content, envio,
                           nota, vStatusCode, AIdAPI);
        // The open row was read before the id existed; reopening brings it in as
        // id_monitoramento_nota. It also moves the query that the caller is looping over back to
        // its first row.
        openQuerys("MonitoramentoRavex");
        // The items go under this invoice's id, read on its own row.
        n->Locate("id_nota_fiscal", vSequencialNota);
        // The invoice is sent whatever its items' outcome.
        EnviaItensPendentes(AIdAPI, "Enviando Itens da Nota Fiscal");
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "enviarNotasFiscais", envio, "Envio de Notas Fiscais Pendente",
              "Atenção! Falha no Envio de Notas Fiscais - " + Resposta(*restResponse, e) +
                  ", verique no console de integração");
        return false;
    }
    return true;
}

// Posts one item, the current row of Q_ItensNotasFiscais. True covers accepted and refused, false
// a failed request; a failed resource check aborts.
bool TF::enviarItensNotasFiscais(double AIdAPI, const std::string& ARecurso) {
    if (!RecursoVerificado(AIdAPI, ARecurso, "enviarItensNotasFiscais")) rtl::Abort();
    // Trip, delivery and invoice ids all come from the current row of Q_NotasFiscais, so that
    // query must be on the item's own invoice and reopened since the invoice was accepted.
    const std::string endereco =
        Substitui(EnderecoNota(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), Q_NotasFiscais),
                  ":id_integracao_monitoramento_nota", Coluna(Q_NotasFiscais, "id_monitoramento_nota"));
    db::TQuery* i = Q_ItensNotasFiscais;
    // The quantity sent is the number of volumes, while the weights come from the invoiced
    // quantity: 40 of unit KG weigh 40, and 10 of another unit at 2.5 gross each weigh 25.
    // Sequence and priority are the same row number.
    const json corpo{{"sequencia", Coluna(i, "sequencia")},
                     {"referenciaItem", Coluna(i, "referenciaitem")},
                     {"descricaoItem", Coluna(i, "descricaoitem")},
                     {"unidade", Coluna(i, "unidade")},
                     {"valorUnitario", ComPonto(i, "valorunitario")},
                     {"quantidade", ComPonto(i, "quantidade")},
                     {"pesoBruto", ComPonto(i, "pesobruto")},
                     {"pesoLiquido", ComPonto(i, "pesoliquido")},
                     {"prioridade", Coluna(i, "prioridade")},
                     {"validoAte", nullptr},
                     {"dataFabricacao", nullptr},
                     {"produtoId", Coluna(i, "produtoid")}};
    const std::string envio = corpo.dump();
    std::string data;
    // The false leaves vErro alone: a refused item is shown on the screen and keeps a null id, by
    // which the next run finds it.
    switch (EnviaRegistroRavex(endereco, envio, "enviarItensNotasFiscais", "Envio de Itens da Nota Fiscal Pendente", "Itens da Nota Fiscal", false, data)) {
        case TEnvioRavex::Recusado: return true;
        case TEnvioRavex::Falhou: return false;
        case TEnvioRavex::Aceito: break;
    }
    // Written to the item in vSequencialItemNota, so the loop must have set it from this same row.
    GravaId("korva_nfe.item_nota", "id_integracao_monitoramento", "id_item_nota", vSequencialItemNota, data);
    exibirLog("Itens da Nota Fiscal enviado com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Envio Itens da Nota Fiscal Concluído", restResponse->Content, envio,
                       rtl::FloatToStr(vSequencialItemNota), vStatusCode, AIdAPI);
    return true;
}

// Cancels the trip at Ravex first and clears the stored ids only once that is accepted, so a
// refused or failed cancel can be repeated with the same id. True is returned for a refusal too;
// false means there was no trip to cancel or the request failed.
bool TF::cancelarViagemFaturada(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Cancelando Viagem Faturada", kCorPasso);
    // Opened here because cancelling does not depend on a sending having run before it.
    Abre(Q_ViagemFaturada, vCodigoEmpresa, vSequencialRomaneio);
    if (!RecursoVerificado(AIdAPI, ARecurso, "cancelarViagemFaturada")) rtl::Abort();
    // A cancelled, transshipment or returned list has no trip row, and is
    // just the one whose trip is to be cancelled: its own id serves then.
    std::string viagem = Coluna(Q_ViagemFaturada, "id_monitoramento");
    if (Q_ViagemFaturada->IsEmpty()) {
        foundation_detail::Consulta r;
        r.Linha("select r.id_viagem_monitoramento from korva_ven.romaneio r")
            .Linha(" where r.sequencial_romaneio = :sequencial_romaneio")
            .Linha(kEmpresa);
        // This query has just the list number and the company filter, without the conditions that
        // leave a list out of Q_ViagemFaturada.
        Abre(&r, vCodigoEmpresa, vSequencialRomaneio);
        viagem = Coluna(&r, "id_viagem_monitoramento");
    }
    // Two forms of "no trip": the trip query gives 0 for a missing id, while the direct one can
    // give an empty text for a null column or for no row. Stopping here keeps a request without a
    // trip id from going out.
    if (viagem.empty() || viagem == "0") {
        exibirLog("Romaneio " + Chave() + " sem viagem faturada na Ravex: nenhum cancelamento enviado", kCorErro);
        return false;
    }
    const std::string endereco =
        Substitui(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), ":id_viagem_monitoramento", viagem);
    const std::string envio = json{{"motivoId", 20020}}.dump();
    std::string data;
    try {
        // On a refusal nothing is cleared. The answer is shown when it says success false; an
        // answer refused for another reason, such as its status, ends without a line.
        if (!RequisicaoRavex(endereco, net::rmPUT, envio, data)) {
            if (getCamposJsonString(restResponse->Content, "success") == "false")
                exibirLog(restResponse->Content, kCorErro);
            return true;
        }
    } catch (const std::exception& e) {
        // Written to the screen alone, without the Falha call that the send operations make.
        exibirLog("Atenção! Falha no Cancelamento da Viagem Faturada - " + Resposta(*restResponse, e) +
                      ", verique no console de integração",
                  kCorErro);
        return false;
    }
    vStatusCode = restResponse->StatusCode;
    // A copy kept for the log at the end, which is written after all the ids have been cleared.
    const std::string resposta = restResponse->Content;
    // Every id of the trip cleared, one row at a time.
    GravaId("korva_ven.romaneio", "id_viagem_monitoramento", "sequencial_romaneio", vSequencialRomaneio, {});
    // Opens the deliveries and invoices on their first rows for the two loops. Neither loop
    // reopens these queries, so, unlike when sending, no Locate is needed.
    openQuerys("MonitoramentoRavex");
    for (db::TQuery* e = Q_Entregas; !e->Eof(); e->Next()) {
        vSequencialPedido = e->FieldByName("sequencial_pedido").AsFloat();
        // Cleared whether or not the order had a delivery id, so a trip that was only partly sent
        // goes through the same path.
        GravaId("korva_ven.pedido", "id_entrega_monitoramento", "sequencial_pedido", vSequencialPedido, {});
    }
    for (db::TQuery* n = Q_NotasFiscais; !n->Eof(); n->Next()) {
        vSequencialNota = n->FieldByName("id_nota_fiscal").AsFloat();
        GravaId("korva_nfe.nota_fiscal", "id_integracao_monitoramento", "id_nota_fiscal", vSequencialNota, {});
        // Reads vSequencialNota, set at the top of this loop; the items are reopened for each
        // invoice because the query holds one invoice at a time.
        AbreItensNotaFiscal();
        for (db::TQuery* i = Q_ItensNotasFiscais; !i->Eof(); i->Next()) {
            vSequencialItemNota = i->FieldByName("id_item_nota").AsFloat();
            GravaId("korva_nfe.item_nota", "id_integracao_monitoramento", "id_item_nota", vSequencialItemNota, {});
        }
    }
    exibirLog("Viagem Faturada cancelada com sucesso", kCorSucesso);
    // Logged last, with the answer kept from the cancel request, so the record is written after
    // every row above has been handled.
    GravaLogIntegracao(ARecurso, 0, "Cancelamento Viagem Faturada Concluído", resposta, envio, "", vStatusCode,
                       AIdAPI);
    return true;
}
