// MDF-e issuing in the native manager: the tab opened whole, the ticked
// manifests sent one by one in the grid's order under one batch number,
// resolved, cancelled and closed through the MDF-e component, the service
// status, and their mail to the parties of the transported documents.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using U_KORVA::TRetornoManager;
using namespace U_ControleTipoDocumento;
using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;
using namespace U_eDoc_Nativo;

namespace {

// The signed manifest of its one-manifest batch, as a document of its own.
std::string MDFeDoLote(const std::string& lote) {
    edoc::xml::Doc doc(edoc::LerXml(lote));
    _xmlNode* mdfe = edoc::xml::Descendente(doc.Raiz(), "MDFe");
    return mdfe ? edoc::xml::Isolar(mdfe) : std::string();
}

}  // namespace

// ---- the entry -----------------------------------------------------------------------------------

void TF_eDoc_Nativo::gerenciarMDFe() {
    MostraAba(TabSheetMDFe);
    // The tab's own buttons and its "DAMDFE" label; this entry shows
    // "Preview" too, with "Imprime" after it.
    mostrarBotoesAba(TBotoesAba::MDFe);
    btnPreview->SetVisible(true);
    // Neither the load's actions nor the driver inclusion act on a manifest.
    for (vcl::TcxButton* b : {btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso,
                              BtnCertificados, btnExportaRomaneioExcel, btnGerarBoleto})
        b->SetVisible(false);
    posicionarBotoesImpressao(LblDanfeDacte->Left);
    Q_MDFe->Close();
    Q_MDFe->Open();
    if (Q_MDFe->IsEmpty()) {
        vcl::MessageDlg(kSemDocumentos, vcl::mtWarning, {vcl::mbOK});
        return;
    }
    LeParametrosEmpresa();
    VerificaVencimentoCertificado("mdfe");
    carregarMotivosDaEmpresa();
    carregarModosMDFe();
    comboModo->SetItemIndex(0);
    consultarStatusMDFe();
    GroupBoxMotivoContingencia->SetVisible(spdMDFe->ModoOperacao != edoc::moNormal);
    lblAmbiente->SetCaption(spdMDFe->Ambiente == edoc::taProducao ? "Produção" : "Homologação");
    ShowModal();
}

// ---- sending -------------------------------------------------------------------------------------

void TF_eDoc_Nativo::enviarLoteMDFe(db::TQuery& MDFes, TRetornoManager& retorno) {
    try {
        exibirLog("Montando lote de envio MDFe...", kCorPasso);
        // One batch number for the click, drawn before the first manifest.
        const double lote = gerarNumeroLoteMDFe();
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        // Numbers repeat per issuer and series: each row sends its own manifest.
        percorrerExibidos(cxGridDBTVMDFe, MDFes, "NUMERO_MDFE", "ID_MDFE", [&](const std::string& numero) {
            rtl::TStringList envio;
            envio.Add("Formato=tx2");
            TMDFe mdfe;
            mdfe.id_mdfe = MDFes.FieldByName("ID_MDFE").AsFloat();
            setarFormaEmissaoMDFe(mdfe, motivoContingencia());
            setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
            montarTX2MDFe(mdfe, lote);
            envio.SetText(envio.Text() + mdfe.MDFe->Text());
            exibirLog("MDFe " + numero + " adicionado ao lote.", kCorPasso);
            exibirLog("Enviando Lote...aguardando retorno da SEFAZ", kCorPasso);
            const std::string assinado = spdMDFe->AssinarMDFe(spdMDFe->ConverterTx2ParaXml(envio.Text()));
            // A manifest in contingency travels and prints before its authorisation:
            // its signed XML is what the DAMDFE has until the authorised one replaces it.
            if (forma.codigo == 2) gravarXmlMDFe(mdfe.id_mdfe, MDFeDoLote(assinado));
            retorno = transmitirMDFeAssinado(mdfe.id_mdfe, assinado, MDFes.FieldByName("CHAVE_ACESSO").AsString(),
                                             mdfe.chave_acesso, forma.descricao);
        });
        // The authorised ones go to the parties quietly once their answers are stored.
        db::TQuery& selecao = *selecionarMDFe();
        verificaSelecaoReenviarEmailMDFe(selecao, true);
        gerenciaReenvioEmailsMDFe(selecao, true);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

TRetornoManager TF_eDoc_Nativo::transmitirMDFeAssinado(double id_mdfe, const std::string& assinado,
                                                       const std::string& chaveDaLinha, const std::string& chaveEnviada,
                                                       const std::string& forma) {
    const std::string resposta = spdMDFe->EnviarMDFeSincrono(assinado);
    validaException(resposta);
    TRetornoManager lido = lerRetornoLote(resposta);
    if (lido.chaveAcesso.empty()) lido.chaveAcesso = chaveDaLinha;
    // Only the file of the key this manifest went with (a contingency
    // form changes it) is its XML, whatever key the answer names.
    const std::string autorizado = edoc::ChaveConfere(lido.chaveAcesso, chaveEnviada)
                                       ? ArquivoDaChave(spdMDFe->DiretorioXmlDestinatario, lido.chaveAcesso, "-mdfe.xml")
                                       : std::string();
    if (!autorizado.empty()) {
        lido.XML.SetText(autorizado);
        gravarXmlMDFe(id_mdfe, lido.XML);
    }
    TRetornoManager r;
    tratarRetornoNFe(id_mdfe, lido, r, forma);
    // Only a refused contingency manifest goes back to typing from a send:
    // a normal one is settled by the resolve's status query.
    tratarSituacaoMDFe(r, ContingenciaRecusada(r, chaveEnviada, '2'));
    exibirRetornoMDFe(r);
    return r;
}

void TF_eDoc_Nativo::tratarSituacaoMDFe(const TRetornoManager& retorno, bool aceitaDigitacao) {
    const std::string& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == "E")
        setarSituacaoMDFeEncerrado(retorno);
    else if (s == "A")
        setarSituacaoMDFeAutorizado(retorno);
    else if (s == "G")
        setarSituacaoMDFeDenegado(id);
    else if (s == "C")
        setarSituacaoMDFeCancelado(id, retorno.chaveAcesso, &retorno.XML);
    else if (s == "P")
        setarSituacaoMDFeProcessamento(id);
    else if (s == "D" && aceitaDigitacao)
        setarSituacaoMDFeDigitacao(id);
}

void TF_eDoc_Nativo::setarSituacaoMDFeCancelado(double id_mdfe, const std::string& chave_acesso,
                                                const rtl::TStringList* pXmlCancelamento) {
    // The cancellation date is the tax service's: a failing consult writes nothing.
    TRetornoManager consulta;
    consultarMDFe(chave_acesso, consulta, id_mdfe);
    gravarMDFeCancelado(id_mdfe, consulta.dataCancelamento,
                        pXmlCancelamento ? pXmlCancelamento->Text() : std::string(), true);
}

// ---- resolve and status ----------------------------------------------------------------------------

void TF_eDoc_Nativo::consultarMDFe(const std::string& chave, TRetornoManager& retorno, double id_mdfe) {
    LeConsultaSituacao(spdMDFe->ConsultarMDFe(chave), chave, "chMDFe", retorno, id_mdfe);
}

void TF_eDoc_Nativo::resolverMDFe(int id_mdfe, const std::string& chave, TRetornoManager& retorno,
                                  const std::string& guardado) {
    try {
        exibirLog("Consultando MDFe ...", kCorPasso);
        TRetornoManager r;
        consultarMDFe(chave, r, id_mdfe);
        // Issued in contingency and never received: its DAMDFE travelled under
        // this key, which only this signed manifest may settle. It goes now as
        // it was signed; back in typing it would get a new key, so only the
        // service's refusal of it sends it there, to be corrected.
        if (DocumentoDesconhecido(r) && AssinadoSemAutorizacao(chave, '2', guardado, "<protMDFe")) {
            exibirLog("Transmitindo MDFe emitido em Contingência...", kCorPasso);
            retorno = transmitirMDFeAssinado(id_mdfe, guardado, chave, chave, "CONTINGENCIA");
            return;
        }
        if (r.situacao == "P" || r.situacao.empty()) {
            // Still pending at the tax service: nothing is sent from here and
            // the manifest stays in processing until a later resolve.
            exibirLog("Setando parâmetros ...", kCorPasso);
            exibirLog("Resolvendo MDFe...", kCorPasso);
            exibirRetornoMDFe(r);
            return;
        }
        exibirLog("Processando retorno...", kCorPasso);
        tratarSituacaoMDFe(r, NuncaAutorizado(r));
        exibirRetornoMDFe(r);
        retorno = r;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::resolverMDFeFacade(db::TQuery& MDFes) {
    RichProgresso->Lines.Clear();
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    if (forma.codigo != 1) {
        vcl::MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    try {
        if (!validarSelecaoEnvioMDFe("R")) return;
        for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) {
            const double id = MDFes.FieldByName("ID_MDFE").AsFloat();
            const std::string chave = MDFes.FieldByName("CHAVE_ACESSO").AsString();
            const std::string guardado = MDFes.FieldByName("ARQUIVO_MDFE").AsString();
            TRetornoManager r;
            resolverMDFe(int(id), chave, r, guardado);
            // The status query left the authorised mdfeProc of the key, which
            // replaces the signed XML a contingency kept for the DAMDFE.
            gravarXmlAutorizadoFaltante(guardado, "<protMDFe", spdMDFe->DiretorioXmlDestinatario, chave, "-mdfe.xml",
                                        [&](const std::string& xml) { gravarXmlMDFe(id, xml); });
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

void TF_eDoc_Nativo::consultarStatusServicoMDFe() {
    if (!btnAtualizaStatus->Enabled()) return;
    try {
        btnAtualizaStatus->SetEnabled(false);
        exibirLog("Consultando Status do Serviço...", kCorPasso);
        consultarStatusMDFe();
        // An expired certificate keeps the button off.
        if (spdMDFe->VencimentoCertificado() >= U_KORVA::RetornaDataServidor()) TimerAtualizaStatus->SetEnabled(true);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- cancellation ----------------------------------------------------------------------------------

void TF_eDoc_Nativo::cancelarMDFeFacade() {
    struct Botoes {
        TF_eDoc_Nativo* f;
        ~Botoes() { f->habilitaBotoes(true, false); }
    } botoes{this};
    vExisteNotaSaidaSelecionada = "0";
    db::TQuery& selecao = *selecionarMDFe();
    verificaSelecaoCancelamentoMDFe(selecao);
    if (vcl::MessageDlg("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) !=
        vcl::mrYes)
        return;
    auto libera = [this] { liberarDialogoCancelamentoImpressao(); };
    try {
        U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas, EmpresaAtiva());
        F_eDocNFeCancelamento = vcl::CreateForm<TF_eDocNFeCancelamento>(
            vcl::Application, [this](rtl::TObject* s) { InformacoesDoCancelamento(s); }, TabSheetRomaneio->TabVisible(),
            Q_ParametrosVendas, Q_NFeSelecionada);
        RichProgresso->Lines.Clear();
        vJustificativaCancelamento.clear();
        vCancelarConfirmado = false;
        habilitaBotoes(false, false);
        cancelarMDFeSelecionados(selecao);
        libera();
    } catch (const rtl::EAbort&) {
        libera();
        throw;
    } catch (const std::exception& e) {
        libera();
        remarcarSelecaoMDFe(selecao);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::cancelarMDFeSelecionados(db::TQuery& MDFes) {
    if (F_eDocNFeCancelamento) {
        F_eDocNFeCancelamento->MemoJustificativaCancelamento->Lines.Clear();
        F_eDocNFeCancelamento->validaReimpressao(vExisteNotaSaidaSelecionada);
        F_eDocNFeCancelamento->ShowModal();
    }
    if (!vCancelarConfirmado) return;
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) cancelarMDFe(MDFes.FieldByName("ID_MDFE").AsFloat());
    remarcarSelecaoMDFe(MDFes);
}

void TF_eDoc_Nativo::cancelarMDFe(double id_mdfe) {
    cancelarMDFeCom(*Q_CancelamentoMDFe, id_mdfe, [&](db::TQuery& q) {
        const std::string resposta = spdMDFe->CancelarMDFe(
            q.FieldByName("CHAVE_ACESSO").AsString(), q.FieldByName("PROTOCOLO").AsString(), vJustificativaCancelamento,
            q.FieldByName("DATA_HORA_EVENTO").AsString(), "1", q.FieldByName("FUSO").AsString());
        TRetornoManager r = lerRetornoEvento(resposta);
        // The event's status code comes as its situation when the code is absent.
        if (r.codigoRetorno.empty()) r.codigoRetorno = r.situacao;
        validaRetornoCancelamentoMDFe(r.protocoloCancelamento, rtl::Trim(r.codigoRetorno), r.descricaoRetorno,
                                      vJustificativaCancelamento, id_mdfe, r.dataCancelamento);
    });
}

std::string TF_eDoc_Nativo::validaRetornoCancelamentoMDFe(const std::string& p_numero_protocolo,
                                                          const std::string& p_codigo_retorno_sefaz,
                                                          const std::string& p_mensagem_cancelamento,
                                                          const std::string& p_justificativa_cancelamento,
                                                          double id_mdfe, const std::string& pDataCancelamento) {
    if (p_codigo_retorno_sefaz != "135") throw rtl::Exception(p_mensagem_cancelamento);
    // The caller's transaction decides: no commit here. A database error
    // reaches the log with its own message.
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
               "         JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER),",
               "         DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_MDFE = 'C'",
               "   WHERE ID_MDFE = :ID_MDFE;", "END;"},
              id_mdfe, "", [&](db::TQuery& q) {
                  q.ParamByName("PROTOCOLO").SetAsString(p_numero_protocolo);
                  q.ParamByName("JUSTIFICATIVA").SetAsString(p_justificativa_cancelamento);
                  q.ParamByName("DATA").SetAsString(pDataCancelamento);
              });
    exibirLog("", kCorSucesso);
    exibirLog(p_mensagem_cancelamento, kCorSucesso);
    return p_codigo_retorno_sefaz;
}

// ---- closing ---------------------------------------------------------------------------------------

void TF_eDoc_Nativo::encerrarMDFeSelecionados(db::TQuery& MDFes) {
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) encerrarMDFe(MDFes.FieldByName("ID_MDFE").AsFloat());
    remarcarSelecaoMDFe(MDFes);
}

void TF_eDoc_Nativo::encerrarMDFe(double id_mdfe) {
    encerrarMDFeCom(
        *Q_EncerramentoMDFe, id_mdfe,
        [&](db::TQuery& q) {
            // Closed where the issuer stands, on the stored closing date or today.
            const std::string resposta = spdMDFe->EncerrarMDFe(
                q.FieldByName("CHAVE_ACESSO").AsString(), q.FieldByName("NUMERO_PROTOCOLO").AsString(),
                q.FieldByName("DATA_HORA_EVENTO").AsString(), "1", q.FieldByName("DATA_ENCERRAMENTO_MDFE").AsString(),
                q.FieldByName("EMITENTE_UF_CODIGO_IBGE").AsString(), q.FieldByName("EMITENTE_MUNICIPIO_CODIGO").AsString(),
                q.FieldByName("FUSO_HORARIO").AsString(), "");
            validaException(resposta);
            const TRetornoManager evento = lerRetornoEvento(resposta);
            const std::string codigo = rtl::Trim(evento.codigoRetorno.empty() ? evento.situacao : evento.codigoRetorno);
            if (codigo == "135" || codigo == "136") return std::string();
            return "Encerramento não registrado: " + codigo + "  " + evento.descricaoRetorno;
        },
        [&](const std::string& chave, TRetornoManager& r) { consultarMDFe(chave, r, id_mdfe); });
}

// ---- e-mail ----------------------------------------------------------------------------------------

void TF_eDoc_Nativo::gerenciaReenvioEmailsMDFe(db::TQuery& MDFes, bool pEnviandoAposAutorizacao) {
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) {
        if (pEnviandoAposAutorizacao && MDFes.FieldByName("SITUACAO_MDFE").AsString() != "A") continue;
        rtl::TStringList xml;
        xml.SetText(MDFes.FieldByName("ARQUIVO_MDFE").AsString());
        enviarEmailMDFe(MDFes.FieldByName("CHAVE_ACESSO").AsString(), int(MDFes.FieldByName("ID_MDFE").AsInteger()),
                        !pEnviandoAposAutorizacao, xml, int(MDFes.FieldByName("CODIGO_EMPRESA").AsInteger()),
                        MDFes.FieldByName("NUMERO_MDFE").AsString());
    }
}

void TF_eDoc_Nativo::enviarEmailMDFe(const std::string& chave, int id_mdfe, bool informar, const rtl::TStringList& xml,
                                     int codigo_empresa, const std::string& numero) {
    try {
        const std::string pasta = GetNomeDiretorioTemp();
        const std::string arquivoXml = pasta + chave + ".xml";
        const std::string arquivoPdf = pasta + chave + ".pdf";
        rtl::WriteFileText(arquivoXml, xml.Text());
        spdMDFe->ExportarMDFe(xml.Text(), "", arquivoPdf);
        Q_MDFeEmail->Close();
        Q_MDFeEmail->ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
        Q_MDFeEmail->ParamByName("CODIGO_EMPRESA").SetAsInteger(codigo_empresa);
        TEmailDocumento email;
        email.mostrarLog = informar;
        email.enderecos = Q_MDFeEmail;
        email.assunto = "Envio de Manifesto Eletrônico de Documentos Fiscais";
        email.mensagem = "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais";
        std::string destinatario;
        email.enviar = [&] {
            destinatario = Q_MDFeEmail->FieldByName("EMAIL").AsString();
            return spdMDFe->EnviaEmailXMLMDFe(arquivoXml, arquivoPdf, destinatario);
        };
        email.conferir = [&](const std::string&) {
            if (informar) exibirLog("! MDFe: " + numero + " ! Destinatário :" + destinatario, kCorSucesso);
        };
        EnviaPorEnderecos(*spdMDFe, email);
    } catch (const std::exception& e) {
        habilitaBotoes(true, false);
        if (informar) exibirLog(e.what(), kCorFalha);
    }
}

// ---- the screen's MDF-e queries ---------------------------------------------------------------------

void TF_eDoc_Nativo::CriaComponentesMDFeNativo() {
    Q_CancelamentoMDFe = ConsultaDaTela(
        "Q_CancelamentoMDFe",
        {"SELECT M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO, M.SITUACAO_MDFE,",
         "       M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ, NVL(M.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_MDFE,",
         "       REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || SESSIONTIMEZONE DATA_HORA_EVENTO,",
         "       ES.FUSO_HORARIO FUSO, M.NUMERO_PROTOCOLO PROTOCOLO",
         "  FROM KORVA_FIS.MDFE M",
         "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF",
         " WHERE M.ID_MDFE = :ID_MDFE"});
    Q_EncerramentoMDFe = ConsultaDaTela(
        "Q_EncerramentoMDFe",
        {"SELECT M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO,",
         "       M.EMITENTE_CNPJ CNPJ,",
         "       REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || SESSIONTIMEZONE DATA_HORA_EVENTO,",
         "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE, M.NUMERO_PROTOCOLO,",
         "       M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO, ES.FUSO_HORARIO",
         "  FROM KORVA_FIS.MDFE M",
         "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA",
         "  JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF",
         " WHERE M.ID_MDFE = :ID_MDFE"});
    Q_MDFeEmail = ConsultaDaTela("Q_MDFeEmail", {});
    U_eDoc_Comum::SqlMDFeEmail(*Q_MDFeEmail, true);
    btnEncerra->OnClick = [this](rtl::TObject* s) { btnEncerraClick(s); };
}
