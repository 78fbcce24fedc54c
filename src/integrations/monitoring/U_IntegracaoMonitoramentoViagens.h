#pragma once
// "Integração Monioramento de Viagem": one loading list sent as a trip to
// the company's trip-monitoring provider, chosen by the company's
// LAYOUT_INTEGRACAO ("P" PathFind, "T" Trafegus, "X" Ravex, "A" ApisulLog),
// and the provider's follow-up actions. Each button runs one dispatcher:
// the parameter and state checks, one login, then the provider's
// operations in a fixed order, stopping at the first failure. Every REST
// operation goes through one procedure: the registry lookup of its
// resource, the request on the screen's single client, the answer check,
// the write-back, coloured progress lines and one integration-log entry.
//
// Topic sources: U_IntegracaoMonitoramentoViagens.cpp (components, show
// handler, buttons, progress pane), _Procedimento.cpp (login, the
// operation frame, answer checks, JSON search, log entry, sequence),
// _Despacho.cpp (validation and the dispatchers), _PathFind.cpp (the trip
// release), _Trafegus.cpp (vehicle, persons, carrier and the trip),
// _Apisul.cpp (the ApisulLog SMP requests over SOAP), _RavexViagem.cpp (the
// billed trip), _RavexVeiculos.cpp (vehicles and carriers), _RavexPedidos.cpp
// (orders with their customers and products), _RavexRotas.cpp (the planned
// routes turned into loading lists, and their cancellation),
// _Roteirizacao.cpp (the route-planning dispatchers), RegistroAberturas.cpp
// (registered at load: the ApisulLog contract and the screen as the
// fiscal-document managers run it).
//
// The billing workspace shows the screen modally; the fiscal-document
// managers create it, run FormShow and btn_EnviaClick without showing it
// and read memoRetorno's text and vViagemFaturada afterwards.
#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/C_Form5.h"
#include "net/REST.h"
#include "net/SOAPHTTPClient.h"
#include "vcl/Graphics.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TButton;
class TDBText;
class TGroupBox;
class TLabel;
class TMemo;
class TPanel;
class TRichEdit;
}  // namespace vcl
namespace ApisulLog {
class SMPModeloIntegracao;
}  // namespace ApisulLog
namespace monitoramento_detail {
struct TLiberacao;
struct TBuscaTrafegus;
struct TInclusaoTrafegus;
enum class TRegistro;
// The delivery address columns of an order (alias p, its customer c, its
// delivery place le): the place's when the order has one, else the
// customer's, as rua, numero, municipio, bairro, estado, cep, latitude and
// longitude.
const char* EnderecoEntregaOuCliente();
}  // namespace monitoramento_detail

class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form5 {
    VCL_CLASS(TF_IntegracaoMonitoramentoViagens, TF_Single_Form5)
public:
    explicit TF_IntegracaoMonitoramentoViagens(rtl::TComponent* AOwner);

    // ---- set by the caller ----
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    std::string vForm;  // "Faturamento" when the billing workspace opens it for layout "X"

    // ---- working fields ----
    double vIdApi = 0;
    std::string accessToken;
    std::string actionButton;  // "Envia", "Cancela", "Resolve", "Envia Carga", ...
    int vStatusCode = 0;
    std::string vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador, vMsgRetorno;
    bool vErro = false;
    bool vViagemFaturada = false;  // a Trafegus trip was inserted by the current "Envia"
    // Ravex working fields.
    double vCodigoCliente = 0, vSequencialTipoCliente = 0, vSequencialPedido = 0, vSequencialProduto = 0,
           vSequencialItemPedido = 0, vSequencialNota = 0, vSequencialItemNota = 0;
    std::string vidRetornoRoteirizador, vIdRota, vIntegracao;
    bool vExisteTransportadora = false, vExistePontoReferencia = false;
    int token = 0;  // the ApisulLog token

    // ---- components ----
    vcl::TPanel* pnlCliente = nullptr;
    vcl::TPanel* pnlTopo = nullptr;
    vcl::TDBText* txtRomaneio = nullptr;
    vcl::TDBText* txtPlaca = nullptr;
    vcl::TDBText* txtTransportador = nullptr;      // the driver's entity id ("P": codigo_motorista)
    vcl::TDBText* txtNomeTransportador = nullptr;  // the driver's name
    vcl::TGroupBox* gbProgresso = nullptr;
    vcl::TRichEdit* memoRetorno = nullptr;
    vcl::TMemo* mmRequest = nullptr;  // hidden: the last SOAP request
    vcl::TPanel* pnlOperacoes = nullptr;
    vcl::TButton* btn_Envia = nullptr;
    vcl::TButton* btnCorrige = nullptr;  // "Resolve"
    vcl::TButton* btnCancela = nullptr;
    vcl::TButton* btnEnviaCarga = nullptr;
    vcl::TButton* btnEnviaPedidos = nullptr;
    vcl::TButton* btnProcessaRetorno = nullptr;
    vcl::TButton* btnCancelaRota = nullptr;
    vcl::TButton* btnApisulEnvia = nullptr;
    vcl::TButton* btnApisulCancela = nullptr;
    vcl::TButton* btnApisulBusca = nullptr;

    net::TRESTClient* restClient = nullptr;
    net::TRESTRequest* restRequest = nullptr;
    net::TRESTResponse* restResponse = nullptr;
    net::THTTPBasicAuthenticator* HTTPBasicAuthenticator = nullptr;
    net::TOAuth2Authenticator* OAuth2Authenticator = nullptr;
    std::shared_ptr<net::THTTPRIO> HTTPRIO;  // the ApisulLog calls

    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_Romaneio = nullptr;
    db::TDataSource* DS_Romaneio = nullptr;
    db::TQuery* Q_BuscaAjudanteRomaneio = nullptr;
    db::TQuery* Q_InserirViagemTrafegus = nullptr;
    db::TQuery* Q_VeiculoTrafegus = nullptr;
    db::TQuery* Q_MotoristaTrafegus = nullptr;
    db::TQuery* Q_OrigemEmpresaTrafegus = nullptr;
    db::TQuery* Q_LocalEntregaTrafegus = nullptr;
    db::TQuery* Q_ConhecimentosTrafegus = nullptr;
    db::TQuery* Q_NFeConhecimentosTrafegus = nullptr;
    db::TQuery* Q_ClienteUltimaEntregaTrafegus = nullptr;
    db::TQuery* Q_ConhecimentoUltimaEntregaTrafegus = nullptr;
    db::TQuery* Q_ParametrosIntegracao = nullptr;
    db::TQuery* Q_ValidaToken = nullptr;
    db::TQuery* Q_ValidaStatusRomaneio = nullptr;
    db::TQuery* Q_ValidaRotaIdRomaneio = nullptr;
    db::TQuery* Q_ValidaRotaMonitoramentoPOI = nullptr;
    // ApisulLog (_Apisul.cpp).
    db::TQuery* Q_RomaneioApisul = nullptr;
    db::TQuery* Q_TipoOPeracaoApisul = nullptr;
    db::TQuery* Q_VeiculoApisul = nullptr;
    db::TQuery* Q_MotoristaApisul = nullptr;
    db::TQuery* Q_LocalEntregaApisul = nullptr;

    // ---- handlers ----
    void FormShow(rtl::TObject* Sender);
    void btn_EnviaClick(rtl::TObject* Sender);
    void btnCorrigeClick(rtl::TObject* Sender);
    void btnCancelaClick(rtl::TObject* Sender);
    void btnEnviaCargaClick(rtl::TObject* Sender);
    void btnProcessaRetornoClick(rtl::TObject* Sender);
    void btnCancelaRotaClick(rtl::TObject* Sender);
    void btnEnviaPedidosClick(rtl::TObject* Sender);
    // The ApisulLog actions (_Apisul.cpp).
    void btnApisulEnviaClick(rtl::TObject* Sender);
    void btnApisulCancelaClick(rtl::TObject* Sender);
    void btnApisulBuscaClick(rtl::TObject* Sender);
    void memoRetornoPropertiesChange(rtl::TObject* Sender);
    void HTTPRIOBeforeExecute(const std::string& MethodName, std::string& SOAPRequest);

    // The header of the loading list (and for "T" its assistants and trip).
    void CarregaDadosRomaneio();
    // The company's layout as the company parameters hold it.
    std::string Layout() const;

    // ---- the procedure (_Procedimento.cpp) ----
    bool Autenticacao(double AIdAPI, const std::string& ARecurso);
    // One progress line: to the visible document manager when there is one,
    // else to memoRetorno, followed by an empty line; bold unless black.
    void exibirLog(const std::string& texto, vcl::TColor cor);
    static void VerificaStatusRetorno(int status);
    static std::string getCamposJsonString(const std::string& json, const std::string& campo);
    // Operation kind 0 to 4: INCLUSÃO, ALTERAÇÃO, CONSULTA, EXCLUSÃO, PATCH.
    void GravaLogIntegracao(const std::string& ARecurso, int AOperacao, const std::string& APrefixo,
                            const std::string& ARetorno, const std::string& AEnvio, const std::string& AChave,
                            int AStatus, double AIdAPI);
    static double Sequence(const std::string& ANome_Sequence);

    // Step 2 of one provider operation: false (fields set, red lines) when
    // the registry lacks the resource or its login; ANome names the
    // operation in the failure fields.
    bool RecursoParametrizado(double AIdAPI, const std::string& ARecurso, const std::string& ANome,
                              bool ALevanta = false);
    // Steps 3 to 10: the client, request and response reset, the address,
    // the method and body, the run. Raises as the run does.
    void ExecutaRequisicao(const std::string& AEndereco, net::TRESTRequestMethod AMetodo,
                           const std::string& ACorpo = {}, bool ATrafegus = false);
    // The failure fields of an operation (step 13) and its red line.
    void Falha(int AStatus, const std::string& ARecurso, const std::string& AEnvio, const std::string& AIdentificador,
               const std::string& ALinha);
    // The loading list's STATUS_MONITORAMENTO written now.
    void GravaStatusMonitoramento(const std::string& AStatus);
    std::string Chave() const;  // the loading list number as text

    // ---- validation and dispatch (_Despacho.cpp) ----
    bool ValidaParametrizacao(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnvia(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoCancela(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoResolve(double AIdAPI, const std::string& AIntegracao);
    // The route-planning dispatchers (_Roteirizacao.cpp).
    std::string OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaRotas(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorRetorno(double AIdAPI, const std::string& AIntegracao);
    // The Ravex queries of one process (_RavexViagem.cpp).
    void openQuerys(const std::string& vProcesso);
    // STATUS_MONITORAMENTO as the action's validation read it ("0" unread).
    std::string StatusValidado() const;

    // ---- PathFind (_PathFind.cpp) ----
    bool ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso);
    bool LiberarViagem(double AIdAPI, const std::string& ARecurso);
    bool ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso);
    bool ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso);
    // The three release operations' common course.
    bool Liberacao(const monitoramento_detail::TLiberacao& op, double AIdAPI, const std::string& ARecurso);
    // The loading list's route id as text ("0" when its order has none).
    std::string RotaMonitoramento() const;

    // ---- Trafegus (_Trafegus.cpp) ----
    bool BuscarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso);
    bool EnviarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso);
    bool BuscarMotorista(double AIdAPI, const std::string& ARecurso);
    bool EnviarMotorista(double AIdAPI, const std::string& ARecurso);
    bool BuscarAjudante(double AIdAPI, const std::string& ARecurso);
    bool EnviarAjudante(double AIdAPI, const std::string& ARecurso);
    bool BuscarTransportador(double AIdAPI, const std::string& ARecurso);
    bool EnviarTransportador(double AIdAPI, const std::string& ARecurso);
    // The lookups' and inclusions' common course.
    bool BuscaTrafegus(const monitoramento_detail::TBuscaTrafegus& b, double AIdAPI, const std::string& ARecurso);
    bool IncluiTrafegus(const monitoramento_detail::TInclusaoTrafegus& i, const nlohmann::ordered_json& registro,
                        double AIdAPI, const std::string& ARecurso);
    // The key a lookup appends, and the log key of a record's entries.
    std::string ChaveTrafegus(const std::string& ARecurso) const;
    std::string ChaveLogTrafegus(const std::string& ANome) const;
    // The Trafegus code written on the vehicle or the person of ANome.
    void GravaCodigoTrafegus(monitoramento_detail::TRegistro ARegistro, const std::string& ANome,
                             const std::string& ACodigo);
    bool InserirViagem(double AIdAPI, const std::string& ARecurso);
    bool AtualizarViagem(double AIdAPI, const std::string& ARecurso);
    bool CancelarViagem(double AIdAPI, const std::string& ARecurso);
    // The trip's queries (made with the screen), its body, a place of it
    // (the destination with the street alone) and a CT-e with its invoices.
    void CriaConsultasTrafegus();
    std::string CorpoViagemTrafegus();
    nlohmann::ordered_json LocalTrafegus(db::TQuery* q, bool Destino);
    nlohmann::ordered_json ConhecimentoTrafegus(db::TQuery* cte);
    // Activation (status 1 at the service) or cancellation (2).
    bool MudaStatusViagemTrafegus(bool AAtiva, double AIdAPI, const std::string& ARecurso);

    // ---- ApisulLog (_Apisul.cpp) ----
    // The registry row of the resource "SMP": its name, API and token text.
    struct TRegistroApisul {
        std::string Recurso;
        double IdApi = 0;
        std::string Token;
    };
    TRegistroApisul RegistroApisul();
    void CriaConsultasApisul();
    // A query of the loading list opened for the company and list.
    void AbreApisul(db::TQuery* q);
    // The SMP of the loading list as the provider receives it.
    std::unique_ptr<ApisulLog::SMPModeloIntegracao> MontaSMPApisul();
    bool PossuiSMPApisul();
    // With SMP: status 7 and "number/year"; without: status 0 and no SMP.
    void LiberaRomaneioApisul(bool AComSMP, const std::string& ASMP = {});

    // ---- Ravex billed trip (_RavexViagem.cpp) ----
    db::TQuery* Q_ViagemFaturada = nullptr;
    db::TQuery* Q_Entregas = nullptr;
    db::TQuery* Q_NotasFiscais = nullptr;
    db::TQuery* Q_ItensNotasFiscais = nullptr;
    // The "X" branch of "Envia", from the trip lookup to the invoice items.
    void EnviaViagemFaturadaRavex(double AIdAPI);
    bool localizarViagemFaturadaIdentificador(double AIdAPI, const std::string& ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const std::string& ARecurso);
    bool localizarEntrega(double AIdAPI, const std::string& ARecurso);
    bool enviarEntrega(double AIdAPI, const std::string& ARecurso);
    bool enviarNotasFiscais(double AIdAPI, const std::string& ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const std::string& ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const std::string& ARecurso);
    // Both registry checks of an operation, both red lines: false (vErro
    // set) when either fails.
    bool RecursoVerificado(double AIdAPI, const std::string& ARecurso, const std::string& ANome);
    // One Ravex request: true when answered 200 with "success" true; raises
    // as the request does. AData is the answer's "data".
    bool RequisicaoRavex(const std::string& AEndereco, net::TRESTRequestMethod AMetodo, const std::string& ACorpo,
                         std::string& AData);
    // One Ravex request where a refusal is a failure: true with AData, else
    // the failure fields (ANome, APendente) and the red line ALinha + the
    // answer + ASufixo, false.
    bool RequisicaoRavexOuFalha(const std::string& AEndereco, net::TRESTRequestMethod AMetodo,
                                const std::string& AEnvio, const char* ANome, const char* APendente,
                                const std::string& ALinha, const char* ASufixo, std::string& AData);
    // One Ravex POST of a record whose refusal is only shown: a refused
    // answer is written in red (and marks vErro when AMarcaErro) and gives
    // Recusado; a failed request records its failure (ANome, APendente, the
    // red line "Atenção! Falha no Envio de " + ATexto + …) and gives Falhou;
    // an accepted one keeps its status and AData and gives Aceito.
    enum class TEnvioRavex { Aceito, Recusado, Falhou };
    TEnvioRavex EnviaRegistroRavex(const std::string& AEndereco, const std::string& AEnvio, const char* ANome,
                                   const char* APendente, const char* ATexto, bool AMarcaErro, std::string& AData);
    // The items of the current invoice re-opened (Q_ItensNotasFiscais).
    void AbreItensNotaFiscal();
    // Its items without a Ravex id sent after ALinha, the others noted:
    // false when an item's operation returned false.
    bool EnviaItensPendentes(double AIdAPI, const char* ALinha);
    // The trip's queries (made with the screen).
    void CriaConsultasRavex();

    // ---- Ravex vehicles and carriers (_RavexVeiculos.cpp) ----
    db::TQuery* Q_TipoVeiculo = nullptr;
    db::TQuery* Q_Veiculo = nullptr;
    bool enviarTipoVeiculo(double AIdAPI, const std::string& ARecurso);
    bool localizarTransportadora(double AIdAPI, const std::string& ARecurso);
    bool enviarVeiculoRavex(double AIdAPI, const std::string& ARecurso);
    bool alterarVeiculoRavex(double AIdAPI, const std::string& ARecurso);
    // Q_TipoVeiculo and Q_Veiculo opened for one vehicle.
    void AbreConsultasVeiculo(double ACodigoEquipamento);

    // ---- Ravex order registration (_RavexPedidos.cpp) ----
    db::TQuery* Q_Pedido = nullptr;
    db::TQuery* Q_ValidaClienteRavex = nullptr;
    db::TQuery* Q_ItemPedido = nullptr;
    db::TQuery* Q_Peso = nullptr;
    db::TQuery* Q_Peso_Alt = nullptr;
    db::TQuery* Q_PedidoIntegracao = nullptr;
    bool enviarGrupoReferencia(double AIdAPI, const std::string& ARecurso);
    bool ObterEstado(double AIdAPI, const std::string& ARecurso);
    bool ObterCidade(double AIdAPI, const std::string& ARecurso);
    bool validarPontoReferencia(double AIdAPI, const std::string& ARecurso);
    bool enviarPontoReferencia(double AIdAPI, const std::string& ARecurso);
    bool enviarProdutos(double AIdAPI, const std::string& ARecurso);
    bool enviarPedido(double AIdAPI, const std::string& ARecurso);
    bool enviarItensPedido(double AIdAPI, const std::string& ARecurso);
    // The order registration's queries (made with the screen), the order's
    // items re-opened, and the weights of one product (0: all, with the
    // total last).
    void CriaConsultasPedidoRavex();
    void AbreItensPedido();
    void AbrePeso(db::TQuery* q, const std::string& ACodigoProduto);
    // A Ravex state or city id kept where the order's state comes from: the
    // delivery place or the customer.
    void GravaLocalRavex(const char* AColuna, const std::string& AId);
    std::string LocalRavex(const char* AColuna);

    // ---- Ravex route planning (_RavexRotas.cpp, _Roteirizacao.cpp) ----
    // Set by the caller before "Envia Carga": the fleet vehicle to register
    // (no screen of this module chooses it; "Cancela Rota" takes
    // vidRetornoRoteirizador the same way).
    double vCodigoVeiculoCarga = 0;
    bool obterRotas(double AIdAPI, const std::string& ARecurso);
    bool obterItensRota(double AIdAPI, const std::string& ARecurso, const std::string& APlaca,
                        double idRetornoRoterizador);
    // The active vehicle of the plate (hyphens and blanks ignored), or the
    // inconsistency row kept and the retrieval aborted.
    int localizarVeiculoPlaca(const std::string& placa, double codigoEmpresa, double sequencialRomaneio);
    bool pedidoForaDaEmpresa(double codigoEmpresa, double sequencialPedido);
    bool pedidoJaVinculado(double codigoEmpresa, double sequencialPedido);
    bool pedidoCancelado(double codigoEmpresa, double sequencialPedido, double sequencialRomaneio);
    bool cancelarRota(double AIdAPI, const std::string& ARecurso);
    bool cancelarPedido(double AIdAPI, const std::string& ARecurso);

    static constexpr vcl::TColor kCorPasso = vcl::clBlack;
    static constexpr vcl::TColor kCorErro = vcl::clRed;
    static constexpr vcl::TColor kCorSucesso = vcl::clGreen;
    static constexpr vcl::TColor kCorDestaque = vcl::clHighlight;

private:
    // A query of the screen on "Data_Base" with its SQL lines.
    db::TQuery* NovaConsulta(const char* nome, std::initializer_list<const char*> linhas);
    // The common part of every button: the fields emptied, the dispatcher
    // run, its error shown and logged.
    enum class TMensagem { PorStatus, PorStatusSem404, Propria };
    void Executa(const std::string& AAcao, std::string (TF_IntegracaoMonitoramentoViagens::*ADespacho)(double, const std::string&),
                 TMensagem AMensagem, vcl::TColor ACor, bool ARecursoFalho);
};

extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;
