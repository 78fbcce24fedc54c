// The trip-monitoring screen: its components and queries, the provider
// chosen at show, the loading list's header, the buttons with their error
// handling and the request memo of the SOAP calls.
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include <initializer_list>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

namespace {

constexpr const char* kTitulo = "Integração Monioramento de Viagem";

// The registry row of one resource of one API, as the operations and the
// login read it.
constexpr const char* kJuncaoRegistro =
    "  from korva_mat.integracao_recurso recurso_api"
    "  join korva_mat.integracao_api api on api.id_integracao_api = recurso_api.id_integracao_api";
constexpr const char* kFiltroRegistro =
    " where upper(recurso_api.nome_recurso) = upper(:nome_recurso)"
    "   and recurso_api.id_integracao_api = :id_integracao_api";

}  // namespace

db::TQuery* TF_IntegracaoMonitoramentoViagens::NovaConsulta(const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = Make<db::TQuery>(this, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_IntegracaoMonitoramentoViagens");
    SetCaption(kTitulo);
    Position = poDesktopCenter;
    ClientWidth = 640;
    ClientHeight = 460;
    ClearOnFree(F_IntegracaoMonitoramentoViagens);

    Q_Parametros = NovaConsulta("Q_Parametros", {
        "select p.layout_integracao, p.id_api_carga_pathfind, p.id_api_carga_trafegus, p.codigo_pgr_padrao,",
        "       p.id_api_ravex, p.id_empresa_ravex, p.id_embarcador_ravex, p.id_api_apisul,",
        "       p.cnpj_embarcador_apisullog",
        "  from korva_ven.parametros p",
        " where p.codigo_empresa = :codigo_empresa",
    });
    Q_Romaneio = NovaConsulta("Q_Romaneio", {
        "select nvl(r.id_viagem_trafegus, 0) id_viagem_trafegus,",
        "       nvl(p.rota_monitoramento_id, 0) rota_monitoramento_id,",
        "       lpad(to_char(p.sequencial_pedido), 15, '0') sequencial_pedido,",
        "       nvl(r.status_monitoramento, '0') status_monitoramento,",
        "       r.sequencial_romaneio,",
        "       decode(p.rota_monitoramento_id, null, 1, 0) rota_monitoramento_pendente,",
        "       r.codigo_veiculo, r.codigo_motorista,",
        "       replace(r.placa_veiculo, ' ', '') placa_veiculo,",
        "       decode(e.tipo_rodado, '00', 1, '03', 2, '01', 3, '04', 5, '05', 6, '02', 7, null) tipo_rodado,",
        "       en.cpf_cnpj cpf_cnpj_motorista, f.nome, f.id_entidade id_entidade_motorista,",
        "       f.id_motorista_trafegus, r.polyline_roteirizador",
        "  from korva_ven.romaneio r",
        "  join korva_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio",
        "  join korva_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo",
        "  left join korva_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista",
        "  left join korva_ven.entidade en on en.id_entidade = f.id_entidade",
        " where r.codigo_empresa = :codigo_empresa",
        "   and r.sequencial_romaneio = :sequencial_romaneio",
        " order by p.sequencial_pedido",
    });
    DS_Romaneio = Make<db::TDataSource>(this, "DS_Romaneio").Get();
    DS_Romaneio->SetDataSet(Q_Romaneio);
    Q_BuscaAjudanteRomaneio = NovaConsulta("Q_BuscaAjudanteRomaneio", {
        "select t.razao_social, fm.nome motorista_nome,",
        "       e1.id_entidade id_entidade_entregador, e1.cpf_cnpj cpf_cnpj_entregador, f1.nome entregador_nome,",
        "       e2.id_entidade id_entidade_entregador2, e2.cpf_cnpj cpf_cnpj_entregador2, f2.nome entregador_nome2,",
        "       substr(korva_fro.descricao_equipamento(r.codigo_veiculo), 1, 100) veiculo_descricao,",
        "       case when r.codigo_entregador is null and r.codigo_entregador2 is null then 0 else 1 end",
        "         possui_entregador",
        "  from korva_ven.romaneio r",
        "  left join korva_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora",
        "  left join korva_rh.funcionario fm on fm.codigo_funcionario = r.codigo_motorista",
        "  left join korva_rh.funcionario f1 on f1.codigo_funcionario = r.codigo_entregador",
        "  left join korva_ven.entidade e1 on e1.id_entidade = f1.id_entidade",
        "  left join korva_rh.funcionario f2 on f2.codigo_funcionario = r.codigo_entregador2",
        "  left join korva_ven.entidade e2 on e2.id_entidade = f2.id_entidade",
        " where r.codigo_empresa = :codigo_empresa",
        "   and r.sequencial_romaneio = :sequencial_romaneio",
    });
    // The trip of layout "T": one row when the list has invoices and a carrier.
    Q_InserirViagemTrafegus = NovaConsulta("Q_InserirViagemTrafegus", {
        "select r.sequencial_romaneio viag_codigo_externo,",
        "       case when exists (select 1 from korva_mat.nota_saida ns",
        "                          where ns.sequencial_romaneio = r.sequencial_romaneio",
        "                            and ns.uf_dest <> ns.uf) then '2' else '1' end viag_ttra_codigo,",
        "       p.codigo_pgr_padrao viag_pgpg_codigo, t.cgc documento_transportador, t.razao_social, t.id_entidade,",
        "       round(nvl((select sum(ns.valor_total) from korva_mat.nota_saida ns",
        "                   where ns.sequencial_romaneio = r.sequencial_romaneio), 0), 2) viag_valor_carga,",
        "       p.cnpj_embarcador_trafegus cnpj_emba",
        "  from korva_ven.romaneio r",
        "  join korva_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora",
        "  left join korva_ven.parametros p on p.codigo_empresa = r.codigo_empresa",
        " where r.sequencial_romaneio = :sequencial_romaneio",
        "   and r.codigo_empresa = decode(:codigo_empresa, 0, r.codigo_empresa, :codigo_empresa)",
        "   and nvl(r.situacao, 'A') <> 'C'",
        "   and exists (select 1 from korva_mat.nota_saida ns where ns.sequencial_romaneio = r.sequencial_romaneio)",
    });
    CriaConsultasTrafegus();
    CriaConsultasApisul();
    CriaConsultasRavex();
    CriaConsultasPedidoRavex();
    Q_ParametrosIntegracao = NovaConsulta("Q_ParametrosIntegracao", {
        "select api.id_integracao_api, api.nome integracao, trim(api.dominio) operador,",
        "       trim(api.usuario) usuario, trim(api.senha) senha, trim(api.token) token,",
        "       upper(recurso_api.nome_recurso) nome_recurso,",
        "       api.url||recurso_api.stored_procedure recurso, recurso_api.id_integracao_recurso,",
        "       to_char(to_date(recurso_api.ponteiro_integracao, 'dd/mm/yyyy hh24:mi:ss'), 'dd/mm/yyyy hh24:mi:ss')",
        "         datainicial,",
        "       to_char(sysdate + 1, 'dd/mm/yyyy hh24:mi:ss') datafinal",
        kJuncaoRegistro,
        kFiltroRegistro,
    });
    Q_ValidaToken = NovaConsulta("Q_ValidaToken", {
        "select trim(api.token) token, recurso_api.ponteiro_integracao,",
        "       to_char(to_date(recurso_api.ponteiro_integracao, 'dd/mm/yyyy hh24:mi:ss') + 120 / 1440,",
        "               'dd/mm/yyyy hh24:mi:ss') validade_token,",
        "       recurso_api.frequencia",
        kJuncaoRegistro,
        kFiltroRegistro,
    });
    Q_ValidaStatusRomaneio = NovaConsulta("Q_ValidaStatusRomaneio", {
        "select nvl(r.status_monitoramento, '0') status_monitoramento,",
        "       substr(r.id_integracao_apisul, 1, instr(r.id_integracao_apisul, '/') - 1) numerosmp,",
        "       substr(r.id_integracao_apisul, instr(r.id_integracao_apisul, '/') + 1) anosmp",
        "  from korva_ven.romaneio r",
        " where r.codigo_empresa = :codigo_empresa",
        "   and r.sequencial_romaneio = :sequencial_romaneio",
    });
    Q_ValidaRotaIdRomaneio = NovaConsulta("Q_ValidaRotaIdRomaneio", {
        "select p.rota_monitoramento_id, p.sequencial_pedido",
        "  from korva_ven.pedido p",
        "  join korva_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio",
        " where r.codigo_empresa = :codigo_empresa",
        "   and p.sequencial_romaneio = :sequencial_romaneio",
        "   and p.rota_monitoramento_id is null",
        " order by p.sequencial_pedido",
    });
    Q_ValidaRotaMonitoramentoPOI = NovaConsulta("Q_ValidaRotaMonitoramentoPOI", {
        "select distinct p.rota_monitoramento_id, p.rota_monitoramento_poi",
        "  from korva_ven.pedido p",
        "  join korva_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio",
        " where r.codigo_empresa = :codigo_empresa",
        "   and p.sequencial_romaneio = :sequencial_romaneio",
        "   and p.rota_monitoramento_poi is not null",
        " order by p.rota_monitoramento_poi",
    });

    restClient = Make<net::TRESTClient>(this, "restClient").Get();
    restResponse = Make<net::TRESTResponse>(this, "restResponse").Get();
    restRequest = Make<net::TRESTRequest>(this, "restRequest").Get();
    restRequest->Client = restClient;
    restRequest->Response = restResponse;
    HTTPBasicAuthenticator = Make<net::THTTPBasicAuthenticator>(this, "HTTPBasicAuthenticator").Get();
    OAuth2Authenticator = Make<net::TOAuth2Authenticator>(this, "OAuth2Authenticator").Get();
    OAuth2Authenticator->TokenType = net::ttBEARER;
    HTTPRIO = net::THTTPRIO::Create();
    HTTPRIO->OnBeforeExecute = [this](const std::string& m, std::string& r) { HTTPRIOBeforeExecute(m, r); };

    // The header, the progress and the operations.
    pnlCliente = Make<TPanel>(this, this, "pnlCliente").Align(alClient)
                     .Set(&TPanel::BevelOuter, bvNone).Set(&TPanel::BorderStyle, bsSingle).Get();
    pnlTopo = Make<TPanel>(this, pnlCliente, "pnlTopo").Align(alTop).Height(64).Get();
    int rotulos = 0;
    auto rotulo = [&](const char* texto, int x, int y) {
        Make<TLabel>(this, pnlTopo, "Label" + std::to_string(++rotulos)).Caption(texto).Pos(x, y);
    };
    auto texto = [&](const char* nome, const char* coluna, int x, int y, int largura) {
        TDBText* t = Make<TDBText>(this, pnlTopo, nome).Bounds(x, y, largura, 17).Get();
        t->Font.Color = clNavy;
        t->Font.Style = TFontStyles{fsBold};
        t->SetDataSource(DS_Romaneio);
        t->SetDataField(coluna);
        return t;
    };
    rotulo("Romaneio:", 8, 8);
    txtRomaneio = texto("txtRomaneio", "sequencial_romaneio", 100, 8, 120);
    rotulo("Placa:", 8, 26);
    txtPlaca = texto("txtPlaca", "placa_veiculo", 100, 26, 120);
    rotulo("Transportador:", 8, 44);
    txtTransportador = texto("txtTransportador", "id_entidade_motorista", 100, 44, 80);
    txtNomeTransportador = texto("txtNomeTransportador", "nome", 184, 44, 420);

    // The caption above the buttons: "Envia" starts the row, so that the
    // billing workspace, hiding "Resolve", can move "Cancela" to its place
    // at 81.
    pnlOperacoes = Make<TPanel>(this, pnlCliente, "pnlOperacoes").Align(alBottom).Height(54).Get();
    Make<TLabel>(this, pnlOperacoes, "lblOperacoes").Caption("Operações").Pos(8, 3);
    auto botao = [&](const char* nome, const char* legenda, int x, bool visivel) {
        return Make<TButton>(this, pnlOperacoes, nome).Caption(legenda).Bounds(x, 20, 76, 27).Visible(visivel).Get();
    };
    btn_Envia = botao("btn_Envia", "Envia", 2, true);
    btnCorrige = botao("btnCorrige", "Resolve", 81, true);
    btnCancela = botao("btnCancela", "Cancela", 160, true);
    btnEnviaCarga = botao("btnEnviaCarga", "Envia Carga", 318, false);
    btnEnviaPedidos = botao("btnEnviaPedidos", "Envia Pedidos", 318, false);
    btnProcessaRetorno = botao("btnProcessaRetorno", "Processa Retorno", 318, false);
    btnCancelaRota = botao("btnCancelaRota", "Cancelar Rotas", 318, false);
    btnApisulEnvia = botao("btnApisulEnvia", "Envia Apisul", 318, false);
    btnApisulCancela = botao("btnApisulCancela", "Cancela Apisul", 318, false);
    btnApisulBusca = botao("btnApisulBusca", "Busca Apisul", 318, false);

    gbProgresso = Make<TGroupBox>(this, pnlCliente, "gbProgresso").Caption(" Progresso ").Align(alClient).Get();
    mmRequest = Make<TMemo>(this, gbProgresso, "mmRequest").Align(alBottom).Height(60).Visible(false).Get();
    memoRetorno = Make<TRichEdit>(this, gbProgresso, "memoRetorno").Align(alClient).ReadOnly(true)
                      .Set(&TCustomMemo::ScrollBars, ssVertical).Set(&TCustomEdit::BorderStyle, bsNone).Get();

    OnShow = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::FormShow);
    btn_Envia->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    btnCorrige->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnCorrigeClick);
    btnCancela->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaClick);
    btnEnviaCarga->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick);
    btnEnviaPedidos->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick);
    btnProcessaRetorno->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick);
    btnCancelaRota->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick);
    btnApisulEnvia->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick);
    btnApisulCancela->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick);
    btnApisulBusca->OnClick = rtl::Bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick);
}

// ---- show ----------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    Q_Parametros->Open();
    struct Provedor {
        const char* layout;
        const char* coluna;
        const char* nome;
    };
    for (const Provedor& p : {Provedor{"P", "id_api_carga_pathfind", "PathFind"},
                              Provedor{"T", "id_api_carga_trafegus", "Trafegus"}, Provedor{"X", "id_api_ravex", "Ravex"},
                              Provedor{"A", "id_api_apisul", "ApisulLog"}})
        if (!Q_Parametros->IsEmpty() && Layout() == p.layout) {
            vIdApi = Q_Parametros->FieldByName(p.coluna).AsFloat();
            // The caption goes through the global instance, as every caller sets it.
            (F_IntegracaoMonitoramentoViagens ? F_IntegracaoMonitoramentoViagens : this)
                ->SetCaption(std::string(kTitulo) + " - " + p.nome);
        }
    CarregaDadosRomaneio();
}

std::string TF_IntegracaoMonitoramentoViagens::Layout() const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return {};
    return Q_Parametros->FieldByName("layout_integracao").AsString();
}

void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio() {
    auto abre = [this](db::TQuery* q) {
        q->Close();
        q->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
        q->ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
        q->Open();
    };
    abre(Q_Romaneio);
    const std::string layout = Layout();
    if (layout == "P") txtTransportador->SetDataField("codigo_motorista");
    if (layout == "T") {
        abre(Q_BuscaAjudanteRomaneio);
        abre(Q_InserirViagemTrafegus);
    }
}

std::string TF_IntegracaoMonitoramentoViagens::Chave() const { return rtl::FloatToStr(vSequencialRomaneio); }

// ---- buttons -------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::Executa(
    const std::string& AAcao, std::string (TF_IntegracaoMonitoramentoViagens::*ADespacho)(double, const std::string&),
    TMensagem AMensagem, vcl::TColor ACor, bool ARecursoFalho) {
    actionButton = AAcao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    Q_Parametros->Open();
    try {
        (this->*ADespacho)(vIdApi, Layout());
    } catch (const rtl::Exception& e) {
        std::string texto = e.what();
        if (AMensagem != TMensagem::Propria) {
            const int status = restResponse->StatusCode;
            if ((status == 404 && AMensagem == TMensagem::PorStatus) || status == 400)
                texto = "Falha de Comunicação, verifique a URL no Cadastro de API";
            else if (status == 403)
                texto = "Falha de Comunicação, verifique as regras de Acesso a Internet";
            else if (status == 401)
                texto = "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
            else if (rtl::UpperCase(texto) == "OPERATION ABORTED")
                texto.clear();
        }
        vJsonRetorno = texto;
        exibirLog(vJsonRetorno, ACor);
        // The failing step's resource, or the last resource the screen looked up.
        std::string recurso = vRecurso;
        if (!ARecursoFalho)
            recurso = Q_ParametrosIntegracao->Active() && !Q_ParametrosIntegracao->IsEmpty()
                          ? Q_ParametrosIntegracao->FieldByName("nome_recurso").AsString()
                          : std::string();
        GravaLogIntegracao(recurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, Chave(), vStatusCode, vIdApi);
    }
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(rtl::TObject*) {
    Executa("Envia", &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia, TMensagem::PorStatus, kCorErro, true);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(rtl::TObject*) {
    Executa("Resolve", &TF_IntegracaoMonitoramentoViagens::OperacaoResolve, TMensagem::Propria, kCorPasso, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(rtl::TObject*) {
    if (vcl::Application->MessageBox("Atenção! Confirma o cancelamento?!", "Atenção",
                                     vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return;
    Executa("Cancela", &TF_IntegracaoMonitoramentoViagens::OperacaoCancela, TMensagem::Propria, kCorPasso, false);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(rtl::TObject*) {
    Executa("Envia Carga", &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga, TMensagem::PorStatusSem404,
            kCorErro, false);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(rtl::TObject*) {
    Executa("Processa Retorno", &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno, TMensagem::Propria,
            kCorPasso, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(rtl::TObject*) {
    Executa("Cancela Rota", &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas, TMensagem::Propria,
            kCorPasso, false);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(rtl::TObject*) {
    Executa("Envia Pedido", &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido, TMensagem::Propria, kCorPasso,
            false);
}

// The answer memo's change handler does nothing, as the screen was made.
void TF_IntegracaoMonitoramentoViagens::memoRetornoPropertiesChange(rtl::TObject*) {}

void TF_IntegracaoMonitoramentoViagens::HTTPRIOBeforeExecute(const std::string&, std::string& SOAPRequest) {
    // The stream is read whole and handed on unchanged.
    mmRequest->SetText(SOAPRequest);
}
