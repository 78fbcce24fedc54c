// The manager-server screen's NF-e at the server: the service status and
// emission mode, the status button's dispatch by tab, one answer line and the
// verdict written into the invoice, the discard and the EPEC re-send.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/StringList.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

void TF_eDoc::btnAtualizaStatusClick(rtl::TObject*) { atualizarStatusFacade(); }

void TF_eDoc::atualizarStatusFacade() {
    if (U_eDoc_Comum::PaisEmpresa5860()) return;
    try {
        if (abaNFSeAtiva())
            prepararStatusNFSe();
        else if (abaMDFeVisivel())
            consultarStatusServicoMDFe();
        else if (abaCTeVisivel())
            consultarStatusServicoCTe();
        else
            consultarStatusServico();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

bool TF_eDoc::pedirStatusServico(const std::string& tipo, std::string& resposta) {
    btnAtualizaStatus->SetEnabled(false);
    exibirLog("Consultando Status do Serviço...", kCorPasso);
    resposta = Get("/ManagerAPIWeb/" + tipo + "/status");
    if (verificarCertificadoVencido(resposta)) return false;
    // Hiding the certificate banner enables the buttons: this one waits for its timer.
    btnAtualizaStatus->SetEnabled(false);
    return true;
}

void TF_eDoc::consultarStatusServico() {
    if (U_eDoc_Comum::PaisEmpresa5860() || !btnAtualizaStatus->Enabled()) return;
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    if (forma.descricao == "FS-DA" || forma.descricao == "EPEC") return;
    try {
        std::string resposta;
        if (!pedirStatusServico("nfe", resposta)) return;
        carregarModosNFe();
        if (rtl::UpperCase(validarStatus(resposta)) != "EPEC") {
            validaException(resposta);
            TimerAtualizaStatus->SetEnabled(true);
        } else {
            TimerAtualizaStatus->SetEnabled(false);
        }
        RichProgresso->Lines.Clear();
    } catch (const std::exception& e) {
        falhaStatusServico(e);
    }
}

void TF_eDoc::falhaStatusServico(const std::exception& e) {
    // The query left the button off: without the timer it would stay off
    // until the screen is opened again.
    TimerAtualizaStatus->SetEnabled(true);
    throw rtl::Exception(e.what());
}

void TF_eDoc::alterarModoEmissao(const std::string& modo) {
    try {
        const std::string enviado = modo == "FS-DA"    ? std::string("FSDA")
                                    : modo == "SVC-AN" ? std::string("SVCAN")
                                    : modo == "SVC-RS" ? std::string("SVCRS")
                                                       : modo;
        RichProgresso->Lines.Clear();
        exibirLog("Solicitando alteração de modo ...", kCorPasso);
        const std::string resposta = Get("/ManagerAPIWeb/nfe/modo?Modo=" + enviado);
        exibirLog("recuperando retorno ...", kCorPasso);
        validaException(resposta);
        validarModo(resposta);
        const bool normal = rtl::UpperCase(modo) == "NORMAL";
        GroupBoxMotivoContingencia->SetVisible(!normal);
        InformarModoAlterado(!normal, modo);
    } catch (const std::exception& e) {
        // Back on the mode the server kept, the status is asked again (which
        // FS-DA and EPEC skip); that query clears the log, so the refusal the
        // dialog points to is logged after it, and its own failure raised last.
        VoltaModoEmVigor();
        std::exception_ptr falhaStatus;
        try {
            consultarStatusServico();
        } catch (...) {
            falhaStatus = std::current_exception();
        }
        RecusaAlteracaoModo(e);
        if (falhaStatus) std::rethrow_exception(falhaStatus);
    }
}

// ---- one answer of the server ------------------------------------------------------------------

void TF_eDoc::consultarDocumento(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id) {
    if (abaMDFeVisivel())
        consultarMDFe(chave, retorno, id);
    else if (abaCTeVisivel())
        consultarCTePorChave(chave, retorno, id);
    else
        consultarNFePorChave(chave, retorno, id);
}

void TF_eDoc::tratarRetornoDocumento(int id_documento, const std::string& chave, U_KORVA::TRetornoManager& retorno,
                                     bool consultaPorChave, const std::string& formaEmissao,
                                     const std::string& resposta) {
    const std::string linha = rtl::UpperCase(resposta);
    auto tem = [&linha](const char* parte) { return rtl::Pos(parte, linha) > 0; };
    bool contingencia = false;
    if (formaEmissao == "FS-DA") contingencia = tem("REGISTRADA") && tem("999");
    else if (formaEmissao == "CONTINGENCIA") contingencia = tem("REGISTRADA");
    else if (formaEmissao == "DPEC") contingencia = tem("DPEC") && tem("124") && tem("RECEBIDO");
    else if (formaEmissao == "EPEC") contingencia = tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));
    U_KORVA::TRetornoManager r;
    r.id_documento = id_documento;
    try {
        U_KORVA::TRetornoManager lido;
        if (consultaPorChave)
            consultarDocumento(chave, lido, id_documento);
        else
            lerRetornoManager(resposta, lido, id_documento);
        r = lido;
        r.id_documento = id_documento;
        if (r.EPEC && rtl::Trim(r.codigoRetorno) == "468")
            r.descricaoRetorno += "\r\nPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize "
                                  "a Trasmissão da NFe Novamente.";
        if (contingencia) {
            const bool registrada = formaEmissao == "FS-DA" || formaEmissao == "CONTINGENCIA";
            r.codigoRetorno = registrada ? "999" : "124";
            r.situacao = "P";
            r.descricaoSituacao = "Processamento";
            r.descricaoRetorno = formaEmissao == "CONTINGENCIA" ? std::string("MDFe emitido em Contingência")
                                                                : "NFe emitida em Contingência " + formaEmissao;
            r.descricaoFormaEmissao = formaEmissao;
        }
        retorno = r;
    } catch (const std::exception& e) {
        retorno = r;
        throw rtl::Exception(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r\n") +
                             e.what());
    }
}

// ---- the verdict of one NF-e --------------------------------------------------------------------

namespace {

// One committed block with :ID bound; a failure raises `falha`, a line break and the database's message.
void Grava(TF_eDoc& tela, std::initializer_list<const char*> linhas, double id, const char* falha,
           const std::function<void(db::TQuery&)>& parametros = nullptr) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    q.ParamByName("ID").SetAsFloat(id);
    if (parametros) parametros(q);
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string(falha) + "\r\n" + e.what());
    }
}

}  // namespace

void TF_eDoc::setarNFeAutorizada(const U_KORVA::TRetornoManager& retorno) {
    if (retorno.situacao != "A") return;
    Grava(*this,
          {"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A',",
           "         DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO",
           "   WHERE ID_NOTA_FISCAL = :ID;", "  COMMIT;", "END;"},
          retorno.id_documento, "Problemas ao setar a NFe para Autorizada", [&retorno](db::TQuery& q) {
              q.ParamByName("DATA").SetAsString(retorno.dataAutorizacao);
              q.ParamByName("PROTOCOLO").SetAsString(retorno.protocolo);
          });
}

void TF_eDoc::gravarXMLNFe(const U_KORVA::TRetornoManager& retorno) {
    const std::string xml = xmlAutorizado(retorno, [&] {
        try {
            return Get("/ManagerAPIWeb/nfe/xml?ChaveNota=" + retorno.chaveAcesso);
        } catch (const std::exception& e) {
            throw rtl::Exception(std::string(" Falha ao obter o XML da NFe!\r\n") + e.what());
        }
    });
    Grava(*this, {"UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"},
          retorno.id_documento, "Problemas ao setar o XML na NFe!", [&xml](db::TQuery& q) {
              q.ParamByName("XML").SetAsMemo(xml);
          });
}

void TF_eDoc::descartarNFe(const std::string& chave) {
    try {
        rtl::TStringList campos;
        campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
        validaException(Post("/ManagerAPIWeb/nfe/descarta", campos));
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao descartar NFe do Manager e-Doc!") + e.what());
    }
}

void TF_eDoc::aplicarRetornoNFe(const U_KORVA::TRetornoManager& retorno, bool reenviar) {
    const std::string& s = retorno.situacao;
    if (s == "A") {
        setarNFeAutorizada(retorno);
        gravarXMLNFe(retorno);
    } else if (s == "G") {
        // The server keeps the denied NF-e's nfeProc as it keeps an
        // authorised one's: the issuer keeps it too.
        setarNFeDenegada(retorno.id_documento, retorno.protocolo);
        gravarXMLNFe(retorno);
    } else if (s == "C") {
        setarSituacaoNFeCancelada(retorno.id_documento, retorno.chaveAcesso, retorno.protocoloCancelamento,
                                  retorno.dataCancelamento);
    } else if (s == "P") {
        setarNFeEmProcessamento(retorno.id_documento);
        validarRegraTransportadora(retorno.id_documento);
        if (retorno.EPEC && reenviar) {
            descartarNFe(retorno.chaveAcesso);
            U_KORVA::TRetornoManager novo;
            reenviarNFe(std::to_string(int(retorno.id_documento)), retorno.chaveAcesso, novo);
        }
    } else if (s == "D") {
        descartarNFe(retorno.chaveAcesso);
        voltarNFeParaDigitacao(retorno.id_documento);
    }
}

std::string TF_eDoc::postarLoteNFe(const rtl::TStringList& lote, double numero, const char* aviso) {
    exibirLog(aviso, kCorPasso);
    rtl::TStringList campos;
    campos.Add("arquivo=" + U_KORVA::CodificaURL(lote.Text()));
    validaException(Post("/ManagerAPIWeb/nfe/envia", campos));
    exibirLog("Processando retorno...", kCorPasso);
    return Get("/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
               "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=" +
               rtl::FormatFloat("0", numero));
}

void TF_eDoc::reenviarNFe(const std::string& id, const std::string& chave, U_KORVA::TRetornoManager& retorno) {
    exibirLog("Envio NFe...", kCorPasso);
    rtl::TStringList lote;
    const double numero = gerarNumeroLoteNFe(lote);
    lote.Add("Formato=tx2");
    TNFe nfe;
    nfe.id_nota = rtl::StrToInt(id);
    nfe.NFe = std::make_shared<rtl::TStringList>();
    setarNFeEmProcessamento(nfe.id_nota);
    montarTX2NFe(nfe);
    lote.AddStrings(*nfe.NFe);
    lote.Add("ignorarmodo=true");
    // The post's answer is checked there; this is the query's, whose XML may say "exception" in its own texts.
    const std::string resposta = postarLoteNFe(lote, numero, "Enviando NFe...aguardando retorno da SEFAZ");
    const std::string linha = rtl::Trim(rtl::Copy(resposta, 1, rtl::Pos("\r\n", resposta + "\r\n") - 1));
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    tratarRetornoDocumento(nfe.id_nota, chave, retorno, false, forma.descricao, linha);
    aplicarRetornoNFe(retorno, false);
    exibirRetornoDocumento(retorno, "NFe");
}

// ---- the batch send --------------------------------------------------------------------------------

void TF_eDoc::enviarLoteNFe(db::TQuery& Notas, U_KORVA::TRetornoManager& retorno) {
    std::string automatica;
    NumeracaoAutomaticaManager("NFE", automatica);
    if (automatica == "1")
        throw rtl::Exception("Atenção! Operação não permitida!\r\n    O ducumento NF-e está com numeração\r\n      "
                             "automática ativa no ManagerEdoc.");
    if (TabSheetOrdemCompra->TabVisible()) {
        int saidas = 0, entradas = 0;
        for (Notas.First(); !Notas.Eof(); Notas.Next()) {
            const std::string tipo = Notas.FieldByName("TIPO_DOCUMENTO").AsString();
            if (tipo == "1") ++saidas;
            if (tipo == "0") ++entradas;
        }
        if (saidas > 0 && entradas > 0) {
            vcl::MessageDlg("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!",
                            vcl::mtError, {vcl::mbOK});
            return;
        }
    }
    exibirLog("Montando lote de envio NFe...", kCorPasso);
    rtl::TStringList lote;
    const double numero = gerarNumeroLoteNFe(lote);
    lote.Add("Formato=tx2");
    U_eDoc::TChavesDoLote chaves;
    // A refusal while the batch is made (the carrier rule, its text) comes
    // before anything was posted: nothing to discard at the server.
    TNFeEmProcessamento emProcessamento(*this);
    try {
        for (Notas.First(); !Notas.Eof(); Notas.Next()) {
            TNFe nfe;
            nfe.id_nota = int(Notas.FieldByName("ID_NOTA_FISCAL").AsInteger());
            nfe.NFe = std::make_shared<rtl::TStringList>();
            emProcessamento.entrar(Notas, nfe, [this](TNFe& n) { aplicarFormaEmissaoNota(n); });
            atualizarNumeroNota(Notas);
            montarTX2NFe(nfe);
            lote.AddStrings(*nfe.NFe);
            chaves.Adicionar(nfe.chave_acesso.empty() ? Notas.FieldByName("CHAVE_ACESSO").AsString() : nfe.chave_acesso,
                             nfe.id_nota);
            exibirLog("NFe " + Notas.FieldByName("NUMERO_DOCUMENTO").AsString() + " adicionado ao lote.", kCorPasso);
        }
    } catch (...) {
        emProcessamento.voltarParaDigitacao();
        throw;
    }
    const std::string resposta = postarLoteNFe(lote, numero, "Enviando Lote...aguardando retorno da SEFAZ");
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    rtl::TStringList linhas;
    linhas.SetText(resposta);
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string linha = linhas[i];
        const std::string chave = CampoDelimitado(linha, 2);
        const std::optional<double> id = chaves.Documento(chave);
        if (!id) continue;
        tratarRetornoDocumento(int(*id), chave, retorno, false, forma.descricao, linha);
        aplicarRetornoNFe(retorno, true);
        exibirRetornoDocumento(retorno, "NFe");
    }
}

void U_eDoc::TChavesDoLote::Adicionar(const std::string& chave, double id) {
    if (!chave.empty()) chaves_.emplace_back(chave, id);
}

std::optional<double> U_eDoc::TChavesDoLote::Documento(const std::string& chave) const {
    for (const auto& [k, id] : chaves_)
        if (k == chave) return id;
    return std::nullopt;
}

// ---- the send button --------------------------------------------------------------------------------

void TF_eDoc::acaoBotao(const char* semControle, const std::function<void()>& facade) {
    verificarDataFaturamentoRomaneio();
    if (FSemControle) {
        vcl::MessageDlg(semControle, vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    }
    struct Botoes {
        TF_eDoc* f;
        ~Botoes() { f->habilitaBotoes(true, false); }
    } botoes{this};
    habilitaBotoes(false, false);
    facade();
}

void TF_eDoc::btnEnviaClick(rtl::TObject*) {
    bool enviou = false;
    acaoBotao("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.",
              [&] { enviou = enviarFacade(); });
    AvisaCargaAposEnvio(enviou);
}

bool TF_eDoc::enviarFacade() {
    // The other kinds' sends keep the loading list's follow-up after them.
    if (abaMDFeVisivel()) {
        enviarMDFeFacade(*selecionarMDFe());
        return true;
    }
    if (abaCTeVisivel()) {
        enviarCTeFacade(*selecionarCTe());
        return true;
    }
    if (abaNFSeAtiva()) {
        enviarNFSeFacade(*selecionarNFSe());
        return true;
    }
    return enviarNFeFacade(*selecionarNFe());
}

bool TF_eDoc::enviarNFeFacade(db::TQuery& Notas) {
    if (!validarSelecaoEnvio("E")) return false;
    TCapturaCartaoEnvio captura(*this);
    try {
        RichProgresso->Lines.Clear();
        const bool romaneio = TabSheetRomaneio->TabVisible();
        if (romaneio) {
            SupplierPayPreAutorizacao();
            verificarPreAutorizacaoCartao();
        }
        U_KORVA::TRetornoManager retorno;
        captura.armar(romaneio);
        enviarLoteNFe(Notas, retorno);
        if (romaneio) {
            SupplierPayFaturamento();
            SupplierPayBoletos();
            captura.capturar();
        }
        exibirLog("", kCorPasso);
        processarBoletosAposEnvio(Notas);
        if (Q_NFeSelecionada->Active() && !Q_NFeSelecionada->IsEmpty())
            mostrarValePallet(Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL").AsFloat());
        remarcarSelecao(Notas);
        // The trips go to monitoring first: a load sent there is no longer
        // pending for the integration that follows.
        integrarViagensAposEnvio(true);
        if (monitoramentoIntegracaoAtivo(EmpresaAtiva(), {"T", "A"})) integrarMonitoramentoViagens();
    } catch (const std::exception& e) {
        remarcarSelecao(Notas);
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
        captura.capturarAposFalha();
    }
    return true;
}

// ---- the resolve button -------------------------------------------------------------------------------

void TF_eDoc::btnResolveClick(rtl::TObject*) {
    acaoBotao("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.",
              [this] { resolverFacade(); });
}

void TF_eDoc::resolverFacade() {
    if (abaMDFeVisivel()) {
        resolverMDFeFacade(*selecionarMDFe());
        return;
    }
    if (abaCTeVisivel()) {
        resolverCTeFacade(*selecionarCTe());
        return;
    }
    if (abaNFSeAtiva()) {
        resolverNFSeFacade(*selecionarNFSe());
        return;
    }
    resolverNFeFacade(*selecionarNFe());
}

void TF_eDoc::resolverNFeFacade(db::TQuery& Notas) {
    try {
        RichProgresso->Lines.Clear();
        TFormaEmissao forma;
        formaEmissaoAtual(forma);
        if (forma.codigo != 1 && forma.codigo != 3) {
            vcl::MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", vcl::mtWarning,
                            {vcl::mbOK});
            return;
        }
        if (!validarSelecaoEnvio("R")) return;
        for (; !Notas.Eof(); Notas.Next()) {
            const int id = int(Notas.FieldByName("ID_NOTA_FISCAL").AsInteger());
            const std::string chave = rtl::Trim(Notas.FieldByName("CHAVE_ACESSO").AsString());
            if (!chave.empty()) {
                U_KORVA::TRetornoManager retorno;
                resolverNFe(id, chave, retorno);
            } else {
                exibirLog("Resolvendo NFe...", kCorPasso);
                setarNFeEmDigitacao(id);
                exibirLog("NFe Resolvida!!", kCorPasso);
            }
            exibirLog("", kCorPasso);
        }
        remarcarSelecao(Notas);
        SupplierPayFaturamento();
        SupplierPayBoletos();
        capturarTransacoesCartao();
        // Each one is asked; only a cancelled invoice Supplier Pay still bills is sent.
        for (Notas.First(); !Notas.Eof(); Notas.Next())
            SupplierPayCancelamento(Notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
    } catch (const std::exception& e) {
        remarcarSelecao(Notas);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc::resolverNFe(int id, const std::string& chave, U_KORVA::TRetornoManager& retorno) {
    try {
        exibirLog("Consultando NFe ...", kCorPasso);
        consultarNFePorChave(chave, retorno, id);
        // Registered in EPEC and no longer held by the server (its copy was
        // discarded there before a re-send that failed): only its own
        // transmission under this key settles it, sent again once here.
        const bool epec = formaEmissaoGravada(id) == 4;
        const auto transmitirEpec = [&] { reenviarNFe(std::to_string(id), chave, retorno); };
        if (epec && rtl::Trim(retorno.chaveAcesso).empty()) return transmitirEpec();
        const std::string s = rtl::UpperCase(retorno.situacao);
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
            exibirLog("Setando parâmetros ...", kCorPasso);
            rtl::TStringList campos;
            campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
            exibirLog("Resolvendo NFe...", kCorPasso);
            try {
                validaException(Post("/ManagerAPIWeb/nfe/resolve", campos));
            } catch (const std::exception& e) {
                // An answer lost on the way is no refusal: the tax service may
                // have authorised the invoice, so it stays in processing, as
                // it is at the server, for a later resolve to settle.
                if (net::FalhaDeTransporte(e)) throw;
                const std::string mensagem = e.what();
                const bool semHandle = mensagem.find("EspdManNFeHandleNotFoundException") != std::string::npos;
                // Registered in EPEC: the event, and the DANFE that went with
                // the goods, name this key, which only this invoice may
                // settle. It stays in processing with its form, key and
                // reason, at the server too, and the caller logs the refusal;
                // a server that finds no handle for it gets it again under
                // this key, though its consult still knew the key.
                if (epec) {
                    if (!semHandle) throw;
                    return transmitirEpec();
                }
                // An expired certificate leaves the invoice at the server, which
                // may have had it authorised: it stays in processing, for a
                // resolve once the certificate is renewed.
                if (rtl::Pos("CERTIFICADO VENCIDO", rtl::UpperCase(mensagem)) > 0) throw;
                // A handle the server lost leaves nothing to discard there.
                if (!semHandle) {
                    // A discard that fails too still leaves the invoice in typing; both errors are logged.
                    try {
                        descartarNFe(chave);
                        setarFormaEmissaoNota(id, 1, motivoContingencia());
                    } catch (const std::exception& d) {
                        exibirLog(d.what(), kCorFalha);
                    }
                }
                setarNFeEmDigitacao(id);
                throw;
            }
            TFormaEmissao forma;
            formaEmissaoAtual(forma);
            tratarRetornoDocumento(id, chave, retorno, true, forma.descricao, "");
        }
        exibirLog("Processando retorno...", kCorPasso);
        aplicarRetornoNFe(retorno, true);
        exibirRetornoDocumento(retorno, "NFe");
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}
