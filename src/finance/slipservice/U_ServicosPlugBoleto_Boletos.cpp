// The slips of a set of titles through the bank-slip service: the payee
// certificate check, the inclusion of each title's slip, the print of each
// registered slip stored on its title, and one print of them all.
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "finance/slipservice/U_DeDadosParaJSON.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_ServicosPlugBoleto {

using nlohmann::json;

namespace {

constexpr vcl::TColor kVermelho = 255;
constexpr vcl::TColor kVerde = 0x8000;

// A member of an answer as text; "" when it is missing or null.
std::string Texto(const json& Objeto, const char* Membro) {
    auto it = Objeto.find(Membro);
    if (it == Objeto.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void Aviso(const std::string& Mensagem) { vcl::MessageDlg(Mensagem, vcl::mtWarning, {vcl::mbOK}); }

void AdicionarLista(vcl::TRichEdit* Log, const rtl::TStringList& Lista, vcl::TColor Cor) {
    for (int i = 0; i < Lista.Count(); ++i) AdicionarLinhaLog(Log, Lista[i], Cor);
}

std::string Juntar(const rtl::TStringList& Lista) {
    std::string r;
    for (int i = 0; i < Lista.Count(); ++i) r += (i ? "\n" : "") + Lista[i];
    return r;
}

// The service's own words for an answer it gave instead of the slip: its
// "_mensagem", or the body as it came when it is no such answer.
std::string MotivoServico(const std::string& Corpo) {
    try {
        const json resposta = json::parse(Corpo);
        if (resposta.is_object())
            if (std::string mensagem = Texto(resposta, "_mensagem"); !mensagem.empty()) return mensagem;
    } catch (const json::exception&) {
    }
    return rtl::Trim(Corpo);
}

// The pause the service needs between the print request and the download.
void Pausa() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

std::string Baixar(const db::TDataSet& DataSet, const TServicosPlugBoleto& Servicos, const std::string& Protocolo) {
    auto http = CriarClienteHTTPPlugBoleto(&DataSet);
    return http->Get(Servicos.ProtocoloPDF() + Protocolo);
}

}  // namespace

void VerificarCertificadoPlugBoleto(const db::TDataSet& Parametros) {
    for (const char* campo : {"certificado_boleto_dias_aviso", "certificado_boleto_vencimento"})
        if (!Parametros.FindField(campo))
            throw rtl::Exception(std::string("Atenção! Campo [") + campo +
                                 "] não informado no processo de Inclusão do PlugBoleto");
    const rtl::TDateTime vencimento = Parametros.FieldByName("certificado_boleto_vencimento").AsDateTime();
    const double aviso = Parametros.FieldByName("certificado_boleto_dias_aviso").AsFloat();
    const rtl::TDateTime hoje = rtl::Date();
    // No expiry recorded: nothing to warn about (a countdown to day 0 would
    // read "Faltam -45000 dias").
    if (double(vencimento) <= 0) return;
    if (double(hoje) >= double(vencimento))
        throw rtl::Exception("O Certificado está Vencido desde " + rtl::DateToStr(vencimento) +
                             "! É necessário atualizá-lo na Plataforma PlugBoleto e também nos Parâmetros de Cobrança! ");
    const double faltam = double(vencimento) - double(hoje);
    if (aviso > 0 && faltam <= aviso)
        Aviso("Faltam " + rtl::IntToStr(int64_t(std::trunc(faltam))) +
              " dias para o vencimento do Certificado! É necessário atualizá-lo na Plataforma PlugBoleto e também "
              "nos Parâmetros de Cobrança antes do vencimento que é " +
              rtl::DateToStr(vencimento) + " !");
}

void IncluirBoletoPlugBoleto(db::TDataSet& Parametros, db::TQuery& Observacao, vcl::TRichEdit* Log) {
    VerificarCertificadoPlugBoleto(Parametros);
    auto http = CriarClienteHTTPPlugBoleto(&Parametros);
    // Read as the JSON it is: a typographic dash or quote in a name or an
    // address keeps its character (cut to its low byte it became a control
    // character, or a quote that broke the text, and stopped every title).
    const json boletos =
        json::parse(U_DeDadosParaJSON::MontarJSONBoletos(&Parametros, *U_DeDadosParaJSON::MapaCamposBoleto, &Observacao));
    rtl::TStringList erros, sucessos;

    Parametros.First();
    TServicosPlugBoleto servicos;
    DefinirAmbientePlugBoleto(&Parametros, servicos);

    for (size_t i = 0; i < boletos.size() && !Parametros.Eof(); ++i, Parametros.Next()) {
        const double titulo = Parametros.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        const std::string nossoNumero = Parametros.FieldByName("NUMERO_TITULO_BANCO").AsString();
        std::string id = rtl::Trim(Parametros.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString());
        if (!id.empty() && ConsultarSituacaoPlugBoleto(Parametros).id_integracao.empty()) {
            // The service no longer knows the slip: send it again.
            LimparIntegracaoTitulo(titulo);
            id.clear();
        }
        if (!id.empty()) {
            vcl::Application->ProcessMessages();
            continue;
        }

        // A slip the service did not include is told by its nosso número: the
        // print leaves such a title out, and its invoice would go without it.
        auto naoIncluido = [&](const char* Inicio, const std::string& Linha, const std::string& Caixa) {
            if (Log) {
                erros.Add(Inicio + nossoNumero + " não foi incluído. ");
                erros.Add(Linha);
            } else {
                Aviso(" Boleto " + nossoNumero + " não Gerado, " + Caixa);
            }
        };
        auto respondeu = [&](int Status, const std::string& Corpo) {
            const std::string texto = MotivoServico(Corpo);
            std::string motivo =
                "Serviço de boletos respondeu " + rtl::IntToStr(Status) + (texto.empty() ? "" : ": " + texto);
            if (motivo.back() != '.') motivo += ".";
            naoIncluido("Boleto com título nosso número ", motivo + " ", motivo);
        };

        tLogBoleto log;
        log.sequencial_ttulo_receber = titulo;
        // the characters as they are, for the workstation's code page; only
        // control characters stay escaped
        log.json_envio = "[" + boletos[i].dump(-1, ' ', false) + "]";
        try {
            log.json_retorno = TFMXUtils::ReplaceHexToString(PostarJSON(*http, servicos.IncluiServicoBoleto(), log.json_envio));
            if (http->ResponseCode == 200) {
                const double conta = Parametros.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsFloat();
                if (LerResultadoInclusao(log.json_retorno) == "ERRO") {
                    std::string falha;
                    try {
                        falha = LerIdIntegracaoFalha(log.json_retorno);
                    } catch (const std::exception&) {
                    }
                    // The failed slip's id goes on the title before its errors
                    // are read: an answer without them still keeps the next
                    // inclusion from sending the slip again.
                    if (!falha.empty()) GravarIntegracaoTitulo(falha, titulo, RetornarTipoRemessaConta(conta));
                    const std::string texto = LerErrosFalha(log.json_retorno);
                    // With a failure id the print step discards the slip and
                    // says so: the error list stays for the slip never kept.
                    if (falha.empty()) erros.Add("Ocorreu um erro:" + texto);
                    log.resultado = "Erro";
                    log.mensagem = texto;
                } else {
                    const std::string novo = LerIdIntegracaoSucesso(log.json_retorno);
                    log.resultado = "Sucesso";
                    log.mensagem = "Boleto com título nosso número " + nossoNumero + " foi incluído.";
                    sucessos.Add(log.mensagem);
                    GravarIntegracaoTitulo(novo, titulo, RetornarTipoRemessaConta(conta));
                }
            } else {
                respondeu(http->ResponseCode, log.json_retorno);
            }
        } catch (const net::EIdHTTPProtocolException& e) {
            log.resultado = "Erro";
            log.mensagem = e.ErrorMessage();
            if (e.ErrorCode() == 400) {
                const std::string campos = "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
                                           "Cedente Convenio Número. Campos Obrigatórios.";
                naoIncluido("Boleto com o título nosso número ", campos + " ", campos);
            } else if (e.ErrorCode() == 403) {
                const std::string conta = "Número do Banco, Conta e/ou Dígito Verificador Inválidos. ";
                naoIncluido("Boleto com título nosso número ", conta, conta);
            } else {
                respondeu(e.ErrorCode(), e.ErrorMessage());
            }
        } catch (const std::exception& e) {
            log.resultado = "Erro";
            log.mensagem = e.what();
            GravarLogPlugBoleto(log);
            throw;
        }
        GravarLogPlugBoleto(log);
        vcl::Application->ProcessMessages();
    }

    if (Log) {
        AdicionarLista(Log, erros, kVermelho);
        AdicionarLista(Log, sucessos, kVerde);
    } else if (erros.Count() > 0) {
        throw rtl::Exception(Juntar(erros));
    }
}

void ImprimirBoletoPlugBoleto(db::TDataSet& Titulos, const std::string& Modulo, const std::string& Contexto,
                              const std::string& Justificativa, vcl::TRichEdit* Log) {
    auto http = CriarClienteHTTPPlugBoleto(&Titulos);
    if (Titulos.RecordCount() > 1) Titulos.First();
    TServicosPlugBoleto servicos;
    DefinirAmbientePlugBoleto(&Titulos, servicos);

    for (; !Titulos.Eof(); Titulos.Next()) {
        if (Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").IsNull()) continue;
        const std::string id = Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString();
        tLogBoleto log;
        log.sequencial_ttulo_receber = Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        try {
            log.json_envio = servicos.ConsultaBoleto() + "?IdIntegracao=" + id;
            log.json_retorno = http->Get(log.json_envio);
            const json dados = json::parse(log.json_retorno).at("_dados");
            if (dados.dump() != "[]" && SituacaoPermiteImpressao(Texto(dados.at(0), "situacao"))) {
                rtl::TStringList ids;
                ids.Add(id);
                const std::string pedido = TFMXUtils::ReplaceHexToString(
                    U_DeDadosParaJSON::MontarJSONImpressao(&Titulos, *U_DeDadosParaJSON::MapaCamposImpressao, ids));
                log.json_retorno = PostarJSON(*http, servicos.SolicitandoPDF(), pedido);
                if (log.json_retorno.find("FALHA") != std::string::npos) {
                    const json situacao =
                        json::parse(ConsultarSituacao(*http, servicos, id, "?idIntegracao=")).at("_dados");
                    const std::string motivo = situacao.empty() ? std::string() : Texto(situacao.at(0), "motivo");
                    DescartarBoletoPlugBoleto(Titulos, id);
                    const std::string aviso =
                        "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.";
                    if (Log)
                        AdicionarLinhaLog(Log, aviso + (motivo.empty() ? "" : " " + motivo), kVermelho);
                    else
                        Aviso(aviso);
                    log.json_retorno.clear();
                    log.resultado = "erro";
                    log.mensagem = "Boleto em situação de Falha";
                    GravarLogPlugBoleto(log);
                    vcl::Application->ProcessMessages();
                    continue;
                }
                if (log.json_retorno.find("PROCESSANDO") != std::string::npos) log.mensagem = "Impressão em processamento";
                const std::string protocolo = LerProtocoloImpressao(log.json_retorno);
                Pausa();
                TDadosBoleto boleto;
                boleto.arquivoBoleto = Baixar(Titulos, servicos, protocolo);
                boleto.sequencialTitulo = log.sequencial_ttulo_receber;
                boleto.valorBoleto = Titulos.FieldByName("VALOR").AsFloat();
                boleto.nomeArquivo = "pb_" + rtl::FormatDateTime("dd-mm-yyyy", rtl::Date()) + "_" + id + ".pdf";
                // The slips stored before go only together with the new one
                // stored: a refused store leaves the title its old slip.
                if (Contexto == "E-DOC" || Contexto == "TITULOS_RECEBER")
                    db::RunAsUnit(*db::TDatabase::Find("Data_Base"), "BOLETO_ARMAZENADO", [&] {
                        if (Contexto == "E-DOC") ExcluirBoletosArmazenados(boleto.sequencialTitulo);
                        GravarBoletoArmazenado(boleto, Modulo, Justificativa);
                    });
            }
            log.resultado = "Sucesso";
        } catch (const std::exception& e) {
            log.resultado = "Erro";
            log.mensagem = e.what();
            if (Log)
                AdicionarLinhaLog(Log, log.mensagem, kVermelho);
            else if (!dynamic_cast<const EBoletoNaoArmazenado*>(&e))  // that one was shown already
                vcl::MessageDlg(log.mensagem, vcl::mtError, {vcl::mbOK});
        }
        GravarLogPlugBoleto(log);
        vcl::Application->ProcessMessages();
    }
}

void ImprimirBoletosPlugBoletoLote(db::TDataSet& Titulos, const std::string& Acao, vcl::TRichEdit* Log,
                                   const std::string& Pasta) {
    // Without a folder, the fixed name goes where no other user or instance can take it.
    const std::string arquivo = (Pasta.empty() ? rtl::PrivateTempDir() : Pasta) + "QUIVELORPlugBoleto.pdf";
    Titulos.Close();
    Titulos.Open();
    TServicosPlugBoleto servicos;
    DefinirAmbientePlugBoleto(&Titulos, servicos);
    auto http = CriarClienteHTTPPlugBoleto(&Titulos);
    try {
        std::string ids;
        for (Titulos.First(); !Titulos.Eof(); Titulos.Next())
            if (!Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").IsNull())
                ids += (ids.empty() ? "" : ",") + Titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString();
        const json dados = json::parse(ConsultarSituacao(*http, servicos, ids)).at("_dados");
        if (Log && dados.dump() == "[]") AdicionarLinhaLog(Log, "Não foi possível solicitar os Boletos", kVermelho);
        rtl::TStringList imprimir;
        for (const json& d : dados)
            if (SituacaoPermiteImpressao(Texto(d, "situacao"))) imprimir.Add(Texto(d, "idintegracao"));

        const std::string pedido = TFMXUtils::ReplaceHexToString(
            U_DeDadosParaJSON::MontarJSONImpressao(&Titulos, *U_DeDadosParaJSON::MapaCamposImpressao, imprimir));
        const std::string protocolo = LerProtocoloImpressao(PostarJSON(*http, servicos.SolicitandoPDF(), pedido));
        Pausa();
        const std::string pdf = Baixar(Titulos, servicos, protocolo);
        if (rtl::FileExists(arquivo)) rtl::DeleteFile(arquivo);
        rtl::WriteFileText(arquivo, pdf);
        if (Acao == "Print")
            U_KORVA::ImprimeArquivo(arquivo);
        else if (Acao == "Open")
            U_KORVA::AbreArquivo(arquivo);
    } catch (const net::EIdHTTPProtocolException& e) {
        const int codigo = e.ErrorCode();
        if (codigo == 400 || codigo == 401 || codigo == 403 || codigo == 404)
            Aviso("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
    }
}

}  // namespace U_ServicosPlugBoleto
