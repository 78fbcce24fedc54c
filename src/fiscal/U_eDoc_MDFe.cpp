// The manager-server screen's MDF-e: the tab opened with the server's
// status, the ticked manifests sent in one batch and booked from the
// server's consult, resolved, cancelled and closed at the server, the
// server's XMLs stored, the mode changed there and the mail sent by it.
#include "billing/edoc/U_eDocCancelamento.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_KORVA::TRetornoManager;
using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

// The reader takes the status code third: the batch's consult asks for it too.
const char* const kCamposLoteMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtEncerramento,nprotenc,nlote";
const char* const kCamposConsultaMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtencerramento,nprotenc";

// Everything after the first `marca`, as the status answer is cut.
std::string Apos(const std::string& texto, const std::string& marca, int adiante = 0) {
    return rtl::Copy(texto, rtl::Pos(marca, texto) + rtl::Length(marca) + adiante);
}

// The text before `marca`, its separators as blanks.
std::string Rotulo(const std::string& texto, const std::string& marca) {
    std::string t = rtl::Copy(texto, 1, rtl::Pos(marca, texto) - 1);
    t = rtl::StringReplace(t, "|", " ", rtl::rfReplaceAll);
    return rtl::Trim(rtl::StringReplace(t, ";", " ", rtl::rfReplaceAll));
}

std::string Inicio1800(const std::string& texto) { return rtl::Trim(rtl::Copy(texto, 1, 1800)); }

}  // namespace

void TF_eDoc::CriaComponentesMDFeServidor() {
    Q_CancelamentoMDFe = ConsultaDaTela(
        "Q_CancelamentoMDFe",
        {"SELECT M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO, M.SITUACAO_MDFE,",
         "       M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ, NVL(M.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_MDFE,",
         "       REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || SESSIONTIMEZONE DATA_HORA_EVENTO",
         "  FROM KORVA_FIS.MDFE M",
         " WHERE M.ID_MDFE = :ID_MDFE"});
    Q_EncerramentoMDFe = ConsultaDaTela(
        "Q_EncerramentoMDFe",
        {"SELECT M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO,",
         "       M.EMITENTE_CNPJ CNPJ,",
         "       REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || SESSIONTIMEZONE DATA_HORA_EVENTO,",
         "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE, M.NUMERO_PROTOCOLO,",
         "       M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO",
         "  FROM KORVA_FIS.MDFE M",
         " WHERE M.ID_MDFE = :ID_MDFE"});
    Q_MDFeEmail = ConsultaDaTela("Q_MDFeEmail", {});
    U_eDoc_Comum::SqlMDFeEmail(*Q_MDFeEmail, false);
    btnEncerra->OnClick = [this](rtl::TObject* s) { btnEncerraClick(s); };
}

// ---- the tab's opening and the service status ----------------------------------------------------

void TF_eDoc::prepararAbaMDFe() {
    mostrarBotoesAba(TBotoesAba::MDFe);
    btnPreview->SetVisible(true);
    btnImprime->SetVisible(true);
    for (vcl::TcxButton* b : {btnComprovante, btnInutiliza, btnDocumentos, BtnCertificados, btnInserirCondutor})
        b->SetVisible(false);
    LblDanfeDacte->Left = 350;
    btnPreview->Left = 351;
    btnImprime->Left = 429;
    LeParametrosEmpresa();
    VerificaVencimentoCertificado("mdfe");
    carregarMotivosDaEmpresa();
    carregarModosMDFe();
    comboModo->SetItemIndex(0);
    // A status the server cannot give does not keep the tab from showing.
    try {
        consultarStatusServicoMDFe();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc::consultarStatusServicoMDFe() {
    if (!btnAtualizaStatus->Enabled()) return;
    try {
        std::string resposta;
        if (!pedirStatusServico("mdfe", resposta)) return;
        validaException(resposta);
        exibirStatusServicoMDFe(resposta);
        RichProgresso->Lines.Clear();
        TimerAtualizaStatus->SetEnabled(true);
    } catch (const std::exception& e) {
        falhaStatusServico(e);
    }
}

void TF_eDoc::exibirStatusServicoMDFe(const std::string& retorno) {
    std::string texto = Apos(retorno, "AMBIENTE=");
    lblAmbiente->SetCaption(Rotulo(texto, "MODOATUAL"));
    texto = Apos(texto, "MODOATUAL=");
    const bool normal = rtl::Pos("NORMAL", rtl::UpperCase(rtl::Copy(texto, 1, 10))) > 0;
    const std::string modo = rtl::Trim(rtl::Copy(texto, 1, normal ? 6 : 12));
    // Only the server's own spelling counts as normal.
    comboModo->SetItemIndex(modo == "Normal" ? 0 : 1);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() == 1);
    texto = Apos(texto, "NORMAL=", 4);
    lblSefaz->SetCaption(Rotulo(texto, "[Estatística]"));
}

void TF_eDoc::alterarModoMDFe(const std::string& modo) {
    try {
        RichProgresso->Lines.Clear();
        exibirLog("Solicitando alteração de modo ...", kCorPasso);
        const std::string resposta = Get("/ManagerAPIWeb/mdfe/modo?Modo=" + modo);
        exibirLog("recuperando retorno ...", kCorPasso);
        validaException(resposta);
        validarModo(resposta);
        const bool normal = rtl::UpperCase(modo) == "NORMAL";
        GroupBoxMotivoContingencia->SetVisible(!normal);
        // The manifest's message names no mode.
        InformarModoAlterado(!normal, normal ? "Normal" : "");
    } catch (const std::exception& e) {
        // Back on the mode the server kept; the status query (when its button
        // is on) clears the log, so the refusal the dialog points to is
        // logged after it.
        VoltaModoEmVigor();
        GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() == 1);
        try {
            consultarStatusServicoMDFe();
        } catch (const std::exception& s) {
            exibirLog(s.what(), kCorFalha);
        }
        RecusaAlteracaoModo(e);
    }
}

// ---- the send ------------------------------------------------------------------------------------

void TF_eDoc::antesDoLoteMDFe(db::TQuery& MDFes) {
    if (!MDFes.IsEmpty()) consultarStatusServicoMDFe();
}

void TF_eDoc::enviarLoteMDFe(db::TQuery& MDFes, TRetornoManager& retorno) {
    rtl::TStringList consultas;
    U_eDoc::TChavesDoLote chaves;
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    try {
        std::string automatica;
        NumeracaoAutomaticaManager("MDFE", automatica);
        if (automatica == "1")
            throw rtl::Exception("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      "
                                 "automática ativa no ManagerEdoc.");
        exibirLog("Montando lote de envio MDFe...", kCorPasso);
        const double lote = gerarNumeroLoteMDFe();
        rtl::TStringList envio;
        envio.Add("Formato=tx2");
        for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) {
            TMDFe mdfe;
            mdfe.id_mdfe = MDFes.FieldByName("ID_MDFE").AsFloat();
            setarFormaEmissaoMDFe(mdfe, motivoContingencia());
            setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
            montarTX2MDFe(mdfe, lote);
            envio.AddStrings(*mdfe.MDFe);
            chaves.Adicionar(mdfe.chave_acesso, mdfe.id_mdfe);
            exibirLog("MDFe " + MDFes.FieldByName("NUMERO_MDFE").AsString() + " adicionado ao lote.", kCorPasso);
        }
        // The log names the last manifest of the batch, where the query now stands.
        const std::string numero = MDFes.IsEmpty() ? std::string() : MDFes.FieldByName("NUMERO_MDFE").AsString();
        exibirLog("Enviando Lote...aguardando retorno da SEFAZ", kCorPasso);
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(envio.Text()));
        const std::string resposta = Post("/ManagerAPIWeb/mdfe/envia", campos);
        Registra_Log_Retorno("F_eDoc", "insert", "Retorno MDFE - " + numero + " - " + Inicio1800(resposta));
        validaException(resposta);
        rtl::TStringList linhas;
        linhas.SetText(resposta);
        for (int i = 0; i < linhas.Count(); ++i) {
            const std::string& linha = linhas[i];
            // A document's line is "handle|key|situation|code|reason"; a
            // contingency line names the key first and has the code 999, or
            // the server's contingency notice, second. The form is told by
            // that field alone: the key and handle may hold any digits.
            const std::string segundo = CampoDelimitado(linha, 2);
            const bool contingencia = segundo == "999" || rtl::Pos("CONTINGÊNCIA", rtl::AnsiUpperCase(segundo)) > 0;
            const std::string chave = CampoDelimitado(linha, contingencia ? 1 : 2);
            if (chave.empty()) continue;
            consultas.AddStrings([&] {
                rtl::TStringList l;
                l.SetText(Get(std::string("/ManagerAPIWeb/mdfe/consulta?Campos=") + kCamposLoteMDFe +
                              "&Filtro=chave=" + chave));
                return l;
            }());
            Registra_Log_Retorno("F_eDoc", "insert", "Consulta MDFE - " + numero + " - " + Inicio1800(consultas.Text()));
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
    for (int i = 0; i < consultas.Count(); ++i) {
        const std::string linha = consultas[i];
        const std::string chave = CampoDelimitado(linha, 2);
        const std::optional<double> id = chaves.Documento(chave);
        if (!id) continue;
        TMDFe mdfe;
        mdfe.id_mdfe = *id;
        try {
            TRetornoManager r;
            tratarRetornoDocumento(int(mdfe.id_mdfe), chave, r, false, forma.descricao, linha);
            tratarSituacaoMDFe(r, false);
            exibirRetornoMDFe(r);
            retorno = r;
        } catch (const std::exception& e) {
            try {
                setarFormaEmissaoMDFe(mdfe, "");
            } catch (const std::exception&) {
                // The failure being reported is the one that counts.
            }
            exibirLog(e.what(), kCorFalha);
        }
    }
    // The server mails the authorised manifests itself.
}

// ---- the answer booked ---------------------------------------------------------------------------

void TF_eDoc::tratarSituacaoMDFe(const TRetornoManager& retorno, bool aceitaDigitacao) {
    gravarXmlMDFe(retorno);
    const std::string& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == "E")
        setarSituacaoMDFeEncerrado(retorno);
    else if (s == "A")
        setarSituacaoMDFeAutorizado(retorno);
    else if (s == "G")
        setarSituacaoMDFeDenegado(id);
    else if (s == "C")
        setarSituacaoMDFeCancelado(id, retorno.chaveAcesso);
    else if (s == "P")
        setarSituacaoMDFeProcessamento(id);
    else if (s == "D" && aceitaDigitacao) {
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(retorno.chaveAcesso);
    }
}

void TF_eDoc::gravarXmlMDFe(const TRetornoManager& retorno) {
    std::string xml;
    try {
        xml = xmlAutorizado(retorno, [&] {
            const std::string resposta = Get(
                "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=" + retorno.chaveAcesso);
            // The consult wraps its XML field; the manifest keeps the XML itself
            // (an answer without the end tag as it came).
            return rtl::Pos("<![CDATA[", resposta) == 1
                       ? U_eDoc_LinhaManager::ExtrairProcDocumentoOuResto(resposta, "</mdfeProc>")
                       : resposta;
        });
    } catch (const std::exception&) {
        xml.clear();
    }
    // Stored as it came: a line list would end every line with CRLF.
    if (!xml.empty()) gravarXmlMDFe(retorno.id_documento, xml);
}

void TF_eDoc::setarSituacaoMDFeCancelado(double id_mdfe, const std::string& chave_acesso) {
    TRetornoManager consulta;
    consultarMDFe(chave_acesso, consulta, id_mdfe);
    std::string xml;
    recuperarXmlCancelamentoMDFe(chave_acesso, xml);
    gravarMDFeCancelado(id_mdfe, consulta.dataCancelamento, xml, false);
}

void TF_eDoc::recuperarXmlCancelamentoMDFe(const std::string& chave, std::string& xml) {
    try {
        const std::string resposta =
            Get("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=" + chave);
        validaException(resposta);
        // The older procCancMDFe, or the cancellation event the 3.00 layout registers.
        const std::string texto =
            U_eDoc_LinhaManager::XmlDoCancelamento(resposta, "</procCancMDFe>", "</procEventoMDFe>");
        if (!texto.empty()) xml = texto;
    } catch (const std::exception&) {
        // Without the server's copy the XML stays as it was.
    }
}

void TF_eDoc::descartarMDFe(const std::string& chave) {
    try {
        rtl::TStringList campos;
        campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
        validaException(Post("/ManagerAPIWeb/mdfe/descarta", campos));
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao descartar MDFe do Manager e-Doc!") + e.what());
    }
}

void TF_eDoc::consultarMDFe(const std::string& chave, TRetornoManager& retorno, double id_mdfe) {
    configurarManagerEdoc(rtl::Variant::Null());
    lerRetornoManager(Get(std::string("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=") + kCamposConsultaMDFe +
                          "&Filtro=chave=" + chave),
                      retorno, id_mdfe);
}

// ---- the resolve ---------------------------------------------------------------------------------

void TF_eDoc::resolverMDFeFacade(db::TQuery& MDFes) {
    RichProgresso->Lines.Clear();
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    if (forma.codigo != 1) {
        vcl::MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    try {
        if (!validarSelecaoEnvioMDFe("R")) return;
        if (!MDFes.IsEmpty()) consultarStatusServicoMDFe();
        for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) {
            TRetornoManager r;
            resolverMDFe(int(MDFes.FieldByName("ID_MDFE").AsInteger()), MDFes.FieldByName("CHAVE_ACESSO").AsString(), r);
            exibirLog("", kCorPasso);
        }
        remarcarSelecaoMDFe(MDFes);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(MDFes);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc::resolverMDFe(int id_mdfe, const std::string& chave, TRetornoManager& retorno) {
    try {
        exibirLog("Consultando MDFe ...", kCorPasso);
        TRetornoManager r;
        consultarMDFe(chave, r, id_mdfe);
        r.id_documento = id_mdfe;
        const std::string s = r.situacao;
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            std::string resposta;
            try {
                exibirLog("Setando parâmetros ...", kCorPasso);
                rtl::TStringList campos;
                campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
                exibirLog("Resolvendo MDFe...", kCorPasso);
                resposta = Post("/ManagerAPIWeb/mdfe/resolve", campos);
                const std::string numero =
                    Q_MDFe->Active() && !Q_MDFe->IsEmpty() ? Q_MDFe->FieldByName("NUMERO_MDFE").AsString() : std::string();
                Registra_Log_Retorno("F_eDoc", "insert", "Resolve MDFE - " + numero + " - " + Inicio1800(resposta));
                validaException(resposta);
            } catch (const std::exception& e) {
                // A lost answer is no refusal: the manifest may be authorised,
                // and stays in processing for a later resolve.
                if (net::FalhaDeTransporte(e)) throw;
                // Issued in contingency: its DAMDFE travelled with the load
                // under this key, which only this manifest may settle. It
                // stays in processing with its form, at the server too.
                if (formaEmissaoGravadaMDFe(id_mdfe) == 2) throw;
                setarSituacaoMDFeDigitacao(id_mdfe);
                // A handle the server lost leaves nothing to discard there; the
                // server names it under either kind.
                const std::string erro = e.what();
                if (erro.find("EspdManCTeHandleNotFoundException") == std::string::npos &&
                    erro.find("EspdManMDFeHandleNotFoundException") == std::string::npos)
                    descartarMDFe(chave);
                throw;
            }
            tratarRetornoDocumento(id_mdfe, chave, r, true, "", resposta);
        } else if (r.descricaoRetorno.empty()) {
            r.descricaoRetorno = "MDFe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", kCorPasso);
        tratarSituacaoMDFe(r, true);
        exibirRetornoMDFe(r);
        retorno = r;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

// ---- cancellation --------------------------------------------------------------------------------

void TF_eDoc::cancelarMDFeSelecionados(db::TQuery& MDFes) {
    if (F_eDocCancelamento) {
        F_eDocCancelamento->MemoJustificativaCancelamento->Lines.Clear();
        F_eDocCancelamento->ShowModal();
    }
    if (!F_eDocCancelamento || !F_eDocCancelamento->vConfirma) return;
    consultarStatusServicoMDFe();
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) cancelarMDFe(MDFes.FieldByName("ID_MDFE").AsFloat());
    remarcarSelecaoMDFe(MDFes);
}

void TF_eDoc::cancelarMDFe(double id_mdfe) {
    cancelarMDFeCom(*Q_CancelamentoMDFe, id_mdfe, [&](db::TQuery& q) {
        mensagemCancelamento.clear();
        // One line; the typed justification goes encoded, so that none of
        // its characters can cut it or add a field of its own.
        rtl::TStringList corpo;
        corpo.Add("ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() +
                  "&Justificativa=" + U_KORVA::CodificaURL(U_eDoc::DadosCancelamento.justificativa) +
                  "&DHEvento=" + U_KORVA::CodificaURL(q.FieldByName("DATA_HORA_EVENTO").AsString()));
        const std::string resposta = Post("/ManagerAPIWeb/mdfe/cancela", corpo);
        validaException(resposta);
        validaRetornoCancelamentoMDFe(resposta, id_mdfe);
    });
}

std::string TF_eDoc::validaRetornoCancelamentoMDFe(const std::string& retorno, double id_mdfe) {
    const std::string protocolo = CampoDelimitado(retorno, 1);
    const std::string status = CampoDelimitado(retorno, 2);
    std::string resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, resto);
        resto = p > 0 ? rtl::Copy(resto, p + rtl::Length(delimitador)) : std::string();
    }
    mensagemCancelamento = rtl::Trim(resto);
    if (status != "135") throw rtl::Exception(mensagemCancelamento);
    // The caller's transaction decides: no commit here.
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
               "         JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO_MDFE = 'C'",
               "   WHERE ID_MDFE = :ID_MDFE;", "END;"},
              id_mdfe, "Problemas ao validar o retorno do cancelamento da MDFe\r", [&](db::TQuery& q) {
                  q.ParamByName("PROTOCOLO").SetAsString(protocolo);
                  q.ParamByName("JUSTIFICATIVA").SetAsString(U_eDoc::DadosCancelamento.justificativa);
              });
    exibirLog("", kCorSucesso);
    exibirLog(mensagemCancelamento, kCorSucesso);
    return status;
}

// ---- closing -------------------------------------------------------------------------------------

void TF_eDoc::encerrarMDFeSelecionados(db::TQuery& MDFes) {
    consultarStatusServicoMDFe();
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) encerrarMDFe(MDFes.FieldByName("ID_MDFE").AsFloat());
    remarcarSelecaoMDFe(MDFes);
}

void TF_eDoc::encerrarMDFe(double id_mdfe) {
    encerrarMDFeCom(
        *Q_EncerramentoMDFe, id_mdfe,
        [&](db::TQuery& q) {
            rtl::TStringList corpo;
            corpo.Add("ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() +
                      "&DHEvento=" + U_KORVA::CodificaURL(q.FieldByName("DATA_HORA_EVENTO").AsString()) +
                      "&NumProtocolo=" + q.FieldByName("NUMERO_PROTOCOLO").AsString() + "&SequenciaEvento=1" +
                      "&DataEncerramento=" + q.FieldByName("DATA_ENCERRAMENTO_MDFE").AsString() +
                      "&CodUfEncerramento=" + q.FieldByName("EMITENTE_UF_CODIGO_IBGE").AsString() +
                      "&CodMunicipioEncerramento=" + q.FieldByName("EMITENTE_MUNICIPIO_CODIGO").AsString());
            const std::string resposta = Post("/ManagerAPIWeb/mdfe/encerra", corpo);
            validaException(resposta);
            // Shown as it comes: the manifest's state is read from the consult.
            exibirLog(resposta, kCorFalha);
            return std::string();
        },
        [&](const std::string& chave, TRetornoManager& r) { consultarMDFe(chave, r, id_mdfe); });
}

// ---- e-mail --------------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailMDFe(db::TQuery& MDFes) {
    TF_eDoc_Base::verificaSelecaoReenviarEmailMDFe(MDFes, false, true);
}

void TF_eDoc::gerenciaReenvioEmailsMDFe(db::TQuery& MDFes) {
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next())
        enviarEmailMDFe(MDFes.FieldByName("CHAVE_ACESSO").AsString(), int(MDFes.FieldByName("ID_MDFE").AsInteger()),
                        MDFes.FieldByName("NUMERO_MDFE").AsString());
}

void TF_eDoc::enviarEmailMDFe(const std::string& chave, int id_mdfe, const std::string& numero) {
    try {
        const std::string assunto = "Envio de Manifesto Eletrônico de Documentos Fiscais";
        const std::string texto = "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais";
        exibirLog("Configurando envio de email...", kCorPasso);
        exibirLog("Carregando parâmetros...", kCorPasso);
        Q_MDFeEmail->Close();
        Q_MDFeEmail->ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
        Q_MDFeEmail->Open();
        // One form for every address: the server reads the last values given.
        rtl::TStringList campos;
        for (Q_MDFeEmail->First(); !Q_MDFeEmail->Eof(); Q_MDFeEmail->Next()) {
            const std::string email = Q_MDFeEmail->FieldByName("EMAIL").AsString();
            campos.SetValues("EmailDestinatario", email);
            campos.SetValues("ChaveNota", chave);
            campos.SetValues("EmailCCo", "");
            campos.SetValues("EmailCC", "");
            campos.SetValues("Assunto", assunto);
            campos.SetValues("Texto", texto);
            campos.SetValues("AnexaPDF", "1");
            const std::string codificado = U_KORVA::CodificaURL(campos.Text());
            campos.SetText(codificado);
            exibirLog("Enviando email...", kCorPasso);
            const std::string resposta = Post("/ManagerAPIWeb/mdfe/email", campos);
            exibirLog("Recuperando retorno...", kCorPasso);
            validaException(resposta);
            exibirLog(resposta + "! MDFe: " + numero + " ! Destinatário :" + email, kCorSucesso);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        habilitaBotoes(true, false);
        exibirLog(e.what(), kCorFalha);
    }
}
