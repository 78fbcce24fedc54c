// The ApisulLog cargo-risk requests of the trip-monitoring screen: the SMP
// sent from the loading list, its status asked and the SMP cancelled. The
// loading list keeps the SMP as "number/year" with status 7 while the
// provider holds it; a cancelled, refused or not approved SMP frees it.
#include <exception>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/ApisulLog.SMP.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

using TF = TF_IntegracaoMonitoramentoViagens;

namespace {

constexpr vcl::TColor kAviso = vcl::clBlue;

std::string Texto(db::TQuery* q, const char* campo) { return q->FieldByName(campo).AsString(); }

// A street with its number that fits 50 characters: the street is cut first.
constexpr const char* kEnderecoEntrega =
    "case when length(trim(x.rua)) + 1 + length(trim(x.numero)) > 50"
    " then substr(trim(x.rua), 1, least(length(trim(x.rua)), 49) - length(trim(x.numero)))"
    " else trim(x.rua) end || ',' || trim(x.numero)";

// The request as the integration log keeps it: the access token masked.
std::string SemToken(std::string pedido) {
    const std::string abre = "<token>", fecha = "</token>";
    const size_t a = pedido.find(abre);
    const size_t f = a == std::string::npos ? a : pedido.find(fecha, a);
    if (f != std::string::npos) pedido.replace(a + abre.size(), f - a - abre.size(), "********");
    return pedido;
}

// The provider's refusal, one red line per reason.
template <class R>
void MostraErros(TF& f, const R& r) {
    for (const auto& m : r.MensagensErro())
        f.exibirLog("Código: " + std::to_string(m->Codigo()) + " - Mensagem: " + m->Mensagem(), TF::kCorErro);
}

void MostraMensagens(TF& f, const ApisulLog::Lista<ApisulLog::RetornoMensagem>& lista, vcl::TColor cor) {
    for (const auto& m : lista) f.exibirLog("Código: " + std::to_string(m->Codigo()) + " - " + m->Mensagem(), cor);
}

}  // namespace

void TF::CriaConsultasApisul() {
    Q_RomaneioApisul = NovaConsulta("Q_RomaneioApisul", {
        "select r.sequencial_romaneio, r.codigo_veiculo, r.codigo_motorista,",
        "       replace(replace(r.placa_veiculo, ' ', ''), '-', '') placa_veiculo,",
        "       nvl(r.status_monitoramento, '0') status_monitoramento,",
        "       t.razao_social transportadora_nome, t.cgc transportadora_cnpj,",
        "       r.data_saida estimativainicio, r.data_saida, e.cgc cnpj_empresa, r.horario_saida, r.observacoes,",
        "       e.uf, r.id_tipo_operacao_transp",
        "  from korva_ven.romaneio r",
        "  join korva_fis.empresa e on e.codigo_empresa = r.codigo_empresa",
        "  join korva_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora",
        " where r.codigo_empresa = :codigo_empresa",
        "   and r.sequencial_romaneio = :sequencial_romaneio",
    });
    Q_TipoOPeracaoApisul = NovaConsulta("Q_TipoOPeracaoApisul", {
        "select tp.codigo_integracao_apisullog",
        "  from korva_ven.tipo_operacao_transp tp",
        " where tp.id_tipo_operacao_transp = :id_tipo_operacao_transp",
    });
    // One row per plate that is set, tractor first, each with the tractor's
    // equipment.
    Q_VeiculoApisul = NovaConsulta("Q_VeiculoApisul", {
        "select v.codigo_veiculo, v.placa_veiculo, v.placa_carreta, v.placa_carreta2, v.uf_placa, v.codigo_tipo,",
        "       v.tipofrota, v.transportadora_cnpj, v.rastreador, v.id_fabricante, v.id_tipo_comunicacao,",
        "       v.placa, v.tipo",
        "  from (select r.codigo_veiculo, replace(replace(r.placa_veiculo, ' ', ''), '-', '') placa_veiculo,",
        "               replace(replace(r.placa_carreta, ' ', ''), '-', '') placa_carreta,",
        "               replace(replace(r.placa_carreta2, ' ', ''), '-', '') placa_carreta2, r.uf_placa,",
        "               e.codigo_tipo, tf.descricao tipofrota, t.cgc transportadora_cnpj, e.rastreador,",
        "               e.id_fabricante, e.id_tipo_comunicacao, p.placa, p.tipo, p.ordem",
        "          from korva_ven.romaneio r",
        "          join korva_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo",
        "          join korva_fro.tipo_frota tf on tf.codigo_tipo = e.codigo_tipo",
        "          join korva_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora",
        "          join (select r2.sequencial_romaneio, replace(replace(r2.placa_veiculo, ' ', ''), '-', '') placa,",
        "                       'PLACA_VEICULO' tipo, 1 ordem",
        "                  from korva_ven.romaneio r2 where r2.placa_veiculo is not null",
        "                union all",
        "                select r2.sequencial_romaneio, replace(replace(r2.placa_carreta, ' ', ''), '-', ''),",
        "                       'PLACA_CARRETA', 2",
        "                  from korva_ven.romaneio r2 where r2.placa_carreta is not null",
        "                union all",
        "                select r2.sequencial_romaneio, replace(replace(r2.placa_carreta2, ' ', ''), '-', ''),",
        "                       'PLACA_CARRETA2', 3",
        "                  from korva_ven.romaneio r2 where r2.placa_carreta2 is not null) p",
        "            on p.sequencial_romaneio = r.sequencial_romaneio",
        "         where e.codigo_equipamento is not null",
        "           and r.codigo_empresa = :codigo_empresa",
        "           and r.sequencial_romaneio = :sequencial_romaneio) v",
        " order by v.ordem",
    });
    Q_MotoristaApisul = NovaConsulta("Q_MotoristaApisul", {
        "select m.nome motorista_nome, e.cpf_cnpj cpf_cnpj_moto, decode(e.tipo_entidade, 'J', 2, 1) tipomotorista",
        "  from korva_ven.romaneio r, korva_rh.funcionario m, korva_ven.entidade e",
        " where e.id_entidade = m.id_entidade",
        "   and m.codigo_funcionario = r.codigo_motorista",
        "   and r.codigo_empresa = :codigo_empresa",
        "   and r.sequencial_romaneio = :sequencial_romaneio",
    });
    // The company's own address, then the deliveries by descending loading
    // position (the origin and any delivery without a position first).
    static const std::string entrega =
        std::string("               replace(replace(replace(") + kEnderecoEntrega + ", 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O'),";
    Q_LocalEntregaApisul = NovaConsulta("Q_LocalEntregaApisul", {
        "select u.codigo_cliente, u.nome_fantasia, u.endereco, u.numero, u.municipio, u.estado, u.cep, u.bairro,",
        "       u.latitude, u.longitude, u.cnpj, u.codigo_municipio_ibge, u.valor, u.ordem_carregamento,",
        "       u.projeto, u.tipo_carga",
        "  from (select e.codigo_empresa codigo_cliente, e.razao_social nome_fantasia, e.endereco, e.numero,",
        "               e.cidade municipio, e.uf estado, e.cep, null bairro, null latitude, null longitude,",
        "               e.cgc cnpj, null codigo_municipio_ibge, null valor, null ordem_carregamento,",
        "               'DEMAIS PERCURSOS' projeto, 'DIVERSOS' tipo_carga, 0 origem",
        "          from korva_fis.empresa e",
        "         where e.codigo_empresa = :codigo_empresa",
        "        union all",
        "        select x.codigo_cliente,",
        "               substr(replace(replace(replace(x.razao_social, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O'), 1, 60),",
        entrega.c_str(),
        "               x.numero, substr(x.municipio, 1, 30), x.estado, korva.so_numero(x.cep),",
        "               substr(x.bairro, 1, 30), substr(x.latitude, 1, 10), substr(x.longitude, 1, 10),",
        "               substr(replace(replace(replace(x.cgc, '.', ''), '/', ''), '-', ''), 1, 14),",
        "               cd.codigo_municipio_ibge,",
        "               (select nvl(sum(nvl(ns.valor_total, 0)), 0)",
        "                  from korva_ven.pedido p2",
        "                  join korva_mat.nota_saida ns on ns.sequencial_pedido = p2.sequencial_pedido",
        "                 where p2.sequencial_romaneio = :sequencial_romaneio",
        "                   and nvl(p2.situacao, 'A') <> 'C'",
        "                   and nvl(p2.codigo_cliente_remessa, p2.codigo_cliente) = x.codigo_cliente),",
        "               x.ordem_carregamento, 'DEMAIS PERCURSOS', 'DIVERSOS', 1",
        "          from (select distinct nvl(p.codigo_cliente_remessa, p.codigo_cliente) codigo_cliente,",
        "                       p.ordem_carregamento, p.sequencial_local_entrega, c.razao_social, c.cgc,",
        monitoramento_detail::EnderecoEntregaOuCliente(),
        "                  from korva_ven.pedido p",
        "                  join korva_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio",
        "                  join korva_fin.cliente c on c.codigo_cliente = nvl(p.codigo_cliente_remessa, p.codigo_cliente)",
        "                  left join korva_fin.local_entrega le on le.sequencial_local_entrega = p.sequencial_local_entrega",
        "                 where p.sequencial_romaneio = :sequencial_romaneio",
        "                   and r.codigo_empresa = :codigo_empresa",
        "                   and nvl(p.situacao, 'A') <> 'C') x",
        "          left join korva_fin.cep cp on cp.cep = x.cep",
        "          left join korva_fin.cidade cd on cd.id_cidade = cp.codigo_cidade",
        "         where upper(nvl(x.estado, ' ')) <> 'EX') u",
        " order by u.ordem_carregamento desc nulls first, u.origem, u.codigo_cliente",
    });
}

void TF::AbreApisul(db::TQuery* q) {
    q->Close();
    q->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    q->ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    q->Open();
}

TF::TRegistroApisul TF::RegistroApisul() {
    // Pressed before the screen's login step: the row of the resource "SMP".
    db::TQuery& q = *Q_ParametrosIntegracao;
    if (!q.Active() || q.IsEmpty() || q.FieldByName("nome_recurso").AsString() != "SMP") {
        q.Close();
        q.ParamByName("nome_recurso").SetAsString("SMP");
        q.ParamByName("id_integracao_api").SetAsFloat(vIdApi);
        q.Open();
    }
    if (q.IsEmpty()) throw rtl::Exception("Recurso SMP não parametrizado para a API " + rtl::FloatToStr(vIdApi));
    return {q.FieldByName("nome_recurso").AsString(), q.FieldByName("id_integracao_api").AsFloat(),
            rtl::Trim(q.FieldByName("token").AsString())};
}

void TF::LiberaRomaneioApisul(bool AComSMP, const std::string& ASMP) {
    foundation_detail::Consulta u;
    u.Linha("update korva_ven.romaneio")
        .Linha("   set status_monitoramento = :status_monitoramento, id_integracao_apisul = :id_integracao_apisul")
        .Linha(" where sequencial_romaneio = :sequencial_romaneio");
    u.ParamByName("status_monitoramento").SetAsString(AComSMP ? "7" : "0");
    if (AComSMP)
        u.ParamByName("id_integracao_apisul").SetAsString(ASMP);
    else
        u.ParamByName("id_integracao_apisul").Clear();
    u.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    u.ExecSQL();
}

std::unique_ptr<ApisulLog::SMPModeloIntegracao> TF::MontaSMPApisul() {
    using namespace ApisulLog;
    db::TQuery* r = Q_RomaneioApisul;
    AbreApisul(r);
    auto smp = std::make_unique<SMPModeloIntegracao>();
    const rtl::TDateTime saida = r->FieldByName("data_saida").AsDateTime();
    const std::string hora = rtl::Trim(Texto(r, "horario_saida"));
    const rtl::TDateTime horario = hora.empty() ? rtl::TDateTime(0.0) : rtl::StrToTime(hora);
    auto inicio = net::MakeOwned<net::TXSDateTime>();
    inicio->XSToNative(rtl::FormatDateTime("yyyy-mm-dd", saida) + "T" + rtl::FormatDateTime("hh:nn:ss", horario));
    smp->SetDataInicioViagem(std::move(inicio));

    db::TQuery& tp = *Q_TipoOPeracaoApisul;
    tp.Close();
    tp.ParamByName("id_tipo_operacao_transp").SetAsFloat(r->FieldByName("id_tipo_operacao_transp").AsFloat());
    tp.Open();
    smp->SetIdTipoOperacao(static_cast<int16_t>(rtl::StrToInt(Texto(&tp, "codigo_integracao_apisullog"))));
    smp->SetCNPJEmbarcador(Texto(Q_Parametros, "cnpj_embarcador_apisullog"));
    smp->SetCNPJTransportadora(Texto(r, "transportadora_cnpj"));
    smp->SetObservacao(Texto(r, "observacoes"));

    db::TQuery* v = Q_VeiculoApisul;
    AbreApisul(v);
    if (!v->IsEmpty()) {
        Lista<VeiculoModeloIntegracao> veiculos;
        for (v->First(); !v->Eof(); v->Next()) {
            auto veiculo = net::MakeOwned<VeiculoModeloIntegracao>();
            const std::string tipo = Texto(v, "tipo");
            veiculo->SetEmitenteCNPJ(Texto(v, "transportadora_cnpj"));
            veiculo->SetIdTipoClassificacao(tipo == "PLACA_VEICULO" ? 1 : 2);
            veiculo->SetTipoVeiculo(Texto(v, "tipofrota"));
            veiculo->SetIdPerfil(int16_t(1));
            veiculo->SetIdTipoFaturamento(uint8_t(2));
            veiculo->SetPlaca(Texto(v, "placa"));
            veiculo->SetAutonomo(true);
            if (tipo == "PLACA_VEICULO") {
                auto rastreador = net::MakeOwned<RastreadorModeloIntegracao>();
                rastreador->SetIdFabricante(v->FieldByName("id_fabricante").AsInteger());
                rastreador->SetEmitenteCNPJ(Texto(v, "transportadora_cnpj"));
                rastreador->SetNumero(Texto(v, "rastreador"));
                rastreador->SetIdTipoComunicacao(static_cast<uint8_t>(v->FieldByName("id_tipo_comunicacao").AsInteger()));
                Lista<RastreadorModeloIntegracao> rastreadores;
                rastreadores.push_back(std::move(rastreador));
                veiculo->SetRastreadores(std::move(rastreadores));
            }
            veiculos.push_back(std::move(veiculo));
        }
        smp->SetVeiculos(std::move(veiculos));
    }

    db::TQuery* m = Q_MotoristaApisul;
    AbreApisul(m);
    if (!m->IsEmpty()) {
        Lista<MotoristaModeloIntegracao> motoristas;
        for (m->First(); !m->Eof(); m->Next()) {
            auto motorista = net::MakeOwned<MotoristaModeloIntegracao>();
            motorista->SetNome(Texto(m, "motorista_nome"));
            motorista->SetIdTipoMotorista(1);
            motorista->SetNumeroDocumento(Texto(m, "cpf_cnpj_moto"));
            motorista->SetIdTipoDocumento(static_cast<int16_t>(m->FieldByName("tipomotorista").AsInteger()));
            motoristas.push_back(std::move(motorista));
        }
        smp->SetMotoristas(std::move(motoristas));
    }

    db::TQuery* l = Q_LocalEntregaApisul;
    AbreApisul(l);
    if (!l->IsEmpty()) {
        Lista<SMPPontoModeloIntegracao> pontos;
        bool primeiro = true;
        for (l->First(); !l->Eof(); l->Next()) {
            auto ponto = net::MakeOwned<SMPPontoModeloIntegracao>();
            const std::string nome = Texto(l, "nome_fantasia");
            ponto->SetIdentificador(Texto(l, "codigo_cliente") + " - " + nome);
            ponto->SetApelido(nome);
            ponto->SetEndereco(primeiro ? Texto(l, "endereco") + "," + Texto(l, "numero") : Texto(l, "endereco"));
            ponto->SetCidade(Texto(l, "municipio"));
            ponto->SetEstado(Texto(l, "estado"));
            ponto->SetPais("BR");
            ponto->SetCEP(Texto(l, "cep"));
            ponto->SetTempoPermanencia(1);
            ponto->SetIdTipoPontoSMP(primeiro ? 1 : 2);
            if (!primeiro) {
                auto carga = net::MakeOwned<SMPPontoCargaModeloIntegracao>();
                carga->SetProjeto(Texto(l, "projeto"));
                carga->SetTipoCarga(Texto(l, "tipo_carga"));
                std::string valor = Texto(l, "valor");
                if (const size_t virgula = valor.find(','); virgula != std::string::npos) valor[virgula] = '.';
                auto decimal = net::MakeOwned<net::TXSDecimal>();
                decimal->SetAsBcd(std::string_view(valor));
                carga->SetValorCarga(std::move(decimal));
                Lista<SMPPontoCargaModeloIntegracao> cargas;
                cargas.push_back(std::move(carga));
                ponto->SetCargas(std::move(cargas));
            }
            pontos.push_back(std::move(ponto));
            primeiro = false;
        }
        smp->SetPontos(std::move(pontos));
    }
    return smp;
}

void TF::btnApisulEnviaClick(rtl::TObject*) {
    db::TQuery& s = *Q_ValidaStatusRomaneio;
    AbreApisul(&s);
    if (!s.IsEmpty() && !s.FieldByName("anosmp").IsNull()) {
        exibirLog("Romaneio já possui SMP", kCorSucesso);
        return;
    }
    TRegistroApisul reg;
    bool registro = false;
    try {
        exibirLog("Enviando Romaneio:" + Chave(), kCorPasso);
        mmRequest->Clear();
        reg = RegistroApisul();
        registro = true;
        token = rtl::StrToInt(reg.Token);
        std::unique_ptr<ApisulLog::SMPModeloIntegracao> smp = MontaSMPApisul();
        std::unique_ptr<ApisulLog::RetornoInsereSMP> r = ApisulLog::GetISMP(false, "", HTTPRIO)->InsereSMP(token, smp.get());
        if (!r->TransacaoOk()) {
            MostraErros(*this, *r);
            GravaLogIntegracao(reg.Recurso, 0, "InsereSMP", memoRetorno->Text(), SemToken(mmRequest->Text()), Chave(), 400,
                               reg.IdApi);
            return;
        }
        const std::string numero = std::to_string(r->NumeroSMP()), ano = std::to_string(r->AnoSMP());
        // The provider holds the SMP once it gave a real number and year: the
        // list keeps it even when the answer carries no success message, so
        // that a later send cannot make a second SMP. A zero or negative
        // number or year names no SMP; recording it would lock the list.
        const bool temSMP = r->NumeroSMP_Specified() && r->AnoSMP_Specified() && r->NumeroSMP() > 0 &&
                            r->AnoSMP() > 0;
        MostraMensagens(*this, r->MensagensSucesso(), kCorSucesso);
        if (!r->MensagensSucesso().empty() || temSMP) LiberaRomaneioApisul(true, numero + "/" + ano);
        MostraMensagens(*this, r->MensagensAviso(), kAviso);
        exibirLog("SMP Inserido", kCorSucesso);
        GravaLogIntegracao(reg.Recurso, 0, "InsereSMP", memoRetorno->Text(), SemToken(mmRequest->Text()), Chave(), 200,
                           reg.IdApi);
    } catch (const std::exception& e) {
        const std::string texto = std::string("Erro: ") + e.what();
        exibirLog(texto, kCorErro);
        if (!registro) {
            // Without the registry row the entry goes under the resource "SMP".
            reg.Recurso = "SMP";
            reg.IdApi = vIdApi;
        }
        GravaLogIntegracao(reg.Recurso, 0, "InsereSMP", texto, SemToken(mmRequest->Text()), Chave(), 500, reg.IdApi);
    }
}

namespace {

// The SMP of the loading list as a query or cancellation record.
template <class C>
void NumeroAno(C& c, db::TQuery& s) {
    c.SetNumeroSMP(rtl::StrToInt(Texto(&s, "numerosmp")));
    c.SetAnoSMP(static_cast<int16_t>(rtl::StrToInt(Texto(&s, "anosmp"))));
}

// One call of the query or the cancellation: a failure of the call is one
// red line and one entry (ACodigoErro), a refusal the reasons in red and an
// entry with 400; the answer only when the provider carried it out.
template <class R, class F>
std::unique_ptr<R> ChamaApisul(TF& f, const TF::TRegistroApisul& reg, const char* APrefixo, int ACodigoErro,
                               F chamada) {
    std::unique_ptr<R> r;
    try {
        r = chamada(*ApisulLog::GetISMP());
    } catch (const std::exception& e) {
        const std::string texto = std::string("Erro: ") + e.what();
        f.exibirLog(texto, TF::kCorErro);
        f.GravaLogIntegracao(reg.Recurso, 0, APrefixo, texto, "", f.Chave(), ACodigoErro, reg.IdApi);
        return nullptr;
    }
    if (r->TransacaoOk()) return r;
    MostraErros(f, *r);
    f.GravaLogIntegracao(reg.Recurso, 0, APrefixo, f.memoRetorno->Text(), "", f.Chave(), 400, reg.IdApi);
    return nullptr;
}

}  // namespace

// The SMP state of the list; false (the blue line) when it has no SMP.
bool TF::PossuiSMPApisul() {
    db::TQuery& s = *Q_ValidaStatusRomaneio;
    AbreApisul(&s);
    if (!s.IsEmpty() && !s.FieldByName("numerosmp").IsNull()) return true;
    exibirLog("Romaneio não possui SMP, necessita ser enviado", kAviso);
    return false;
}

void TF::btnApisulBuscaClick(rtl::TObject*) {
    if (!PossuiSMPApisul()) return;
    exibirLog("Iniciando Busca Romaneio:" + Chave(), kCorPasso);
    const TRegistroApisul reg = RegistroApisul();
    token = rtl::StrToInt(reg.Token);
    ApisulLog::BuscaSMPModeloIntegracao busca;
    NumeroAno(busca, *Q_ValidaStatusRomaneio);
    const auto r = ChamaApisul<ApisulLog::RetornoBuscaSMP>(
        *this, reg, "BuscaSMP", 500, [&](ApisulLog::ISMP& s) { return s.BuscaSMP(token, &busca); });
    if (!r) return;
    // An answer without the SMP record has no status to show or act on.
    const std::string status = r->SMP() ? r->SMP()->Status() : std::string();
    if (r->SMP()) exibirLog(status, kCorSucesso);
    if (status == "Cancelada" || status == "Não aprovada" || status == "Recusada") {
        exibirLog("Executando update para reutilização do SMP", kAviso);
        LiberaRomaneioApisul(false);
        exibirLog("Update concluído", kCorSucesso);
    }
    GravaLogIntegracao(reg.Recurso, 0, "BuscaSMP", memoRetorno->Text(), "", Chave(), 200, reg.IdApi);
}

void TF::btnApisulCancelaClick(rtl::TObject*) {
    const TRegistroApisul reg = RegistroApisul();
    token = rtl::StrToInt(reg.Token);
    if (!PossuiSMPApisul()) return;
    exibirLog("Cancelando Romaneio:" + Chave(), kCorPasso);
    ApisulLog::CancelaSMPModeloIntegracao cancela;
    NumeroAno(cancela, *Q_ValidaStatusRomaneio);
    const auto r = ChamaApisul<ApisulLog::RetornoCancelaSMP>(
        *this, reg, "CancelamentoSMP", 400, [&](ApisulLog::ISMP& s) { return s.CancelaSMP(token, &cancela); });
    if (!r || !r->SMPCancelada()) return;
    LiberaRomaneioApisul(false);
    GravaLogIntegracao(reg.Recurso, 0, "CancelamentoSMP", memoRetorno->Text(), "", Chave(), 200, reg.IdApi);
    exibirLog("Cancelamento SMP Concluído", kCorSucesso);
}
