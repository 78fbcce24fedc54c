// CT-e issuing in the native manager: the CT-e and trip tabs opened whole,
// the selection in grid order, the checks before sending or resolving, the
// synchronous sending of each ticked CT-e in display order, the answer
// applied to the CT-e's situation, the resolve of CT-e in processing and
// the situation writers.
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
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

// ---- entries ---------------------------------------------------------------------------------------

bool TF_eDoc_Nativo::AbreAbaCTe(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso, bool indiceAntesDoStatus) {
    MostraAba(aba);
    btnDocumentos->SetVisible(true);
    BtnCertificados->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    LblDanfeDacte->SetCaption("DACTE");
    q->Close();
    q->Open();
    if (q->IsEmpty()) {
        vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    // The parameters of the company of the CT-e on screen, with its separator.
    LeParametrosEmpresa();
    VerificaVencimentoCertificado("cte");
    carregarMotivosDaEmpresa();
    carregarModosCTe();
    if (indiceAntesDoStatus) comboModo->SetItemIndex(0);
    consultarStatusCTe();
    comboModo->SetItemIndex(0);
    GroupBoxMotivoContingencia->SetVisible(spdCTe->ModoOperacao != edoc::moNormal);
    lblAmbiente->SetCaption(spdCTe->Ambiente == edoc::taProducao ? "Produção" : "Homologação");
    return true;
}

void TF_eDoc_Nativo::gerenciarCTe() {
    if (!AbreAbaCTe(TabSheetCTe, Q_Cte, kSemDocumentos, false)) return;
    ShowModal();
}

void TF_eDoc_Nativo::gerenciarViagem() {
    if (!AbreAbaCTe(TabSheetViagem, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado", true)) return;
    Q_Viagem->First();
    v_sequencial_viagem_selecionada = viagemDaLinha();
    verificarViagemFaturada(0, v_sequencial_viagem_selecionada);
    ShowModal();
}

db::TQuery* TF_eDoc_Nativo::selecionarCTe() {
    U_KORVA::LimpaClausulaIn(1);
    if (TabSheetCTe->TabVisible())
        selecionarCTeAvulso();
    else
        selecionarCTeViagem();
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

// ---- checks ------------------------------------------------------------------------------------------

bool TF_eDoc_Nativo::verificaSelecaoEnvioCTe(const std::string& operacao) {
    TFormaEmissao forma;
    retornarFormaEmissaoCTe(forma);
    return verificaSelecaoEnvioCTes(operacao, forma.codigo, retornarMotivoContingencia());
}

// ---- sending -----------------------------------------------------------------------------------------

void TF_eDoc_Nativo::enviarCTeFacade(db::TQuery& query) {
    try {
        if (!verificaSelecaoEnvioCTe("E")) return;
        RichProgresso->Lines.Clear();
        TRetornoManager retorno;
        transmitirCTe(query, retorno);
        exibirLog("", kCorPasso);
        averbarCTesSelecionados(query, 1);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(query);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::transmitirCTe(db::TQuery& query, TRetornoManager& retorno) {
    rtl::TStringList envio, xml;
    TFormaEmissao forma;
    retornarFormaEmissaoCTe(forma);
    percorrerCTesExibidos(query, [&](const std::string& numero) {
        TCTe cte;
        cte.id_cte = int(query.FieldByName("ID_CTE").AsInteger());
        cte.chave_acesso = query.FieldByName("CHAVE_ACESSO").AsString();
        TRetornoManager lido;
        try {
            envio.Clear();
            envio.Add("Formato=tx2");
            // Nothing is sent for a CT-e whose values the service would refuse.
            if (!validarTagsCTe(identificacaoCTe(cte.chave_acesso, numero), cte.id_cte)) return;
            gravarFormaEmissaoCTe(cte);
            setarSituacaoCTeProcessamento(cte.id_cte);
            std::string assinado;
            antesDoEnvioCTe(cte.id_cte, numero, [&] {
                montarTX2CTe(cte);
                envio.SetText(envio.Text() + cte.CTe->Text());
                exibirLog("CTe " + numero + " enviado a SEFAZ.", kCorPasso);
                exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", kCorPasso);
                assinado = spdCTe->AssinarCT(spdCTe->GerarXMLporTX2(envio.Text()));
                // FS-DA prints its DACTE on security paper while the service is
                // down: the signed document is kept until the authorised one
                // replaces it.
                if (forma.codigo == 5) {
                    xml.SetText(assinado);
                    gravarXMLCTe(xml, cte.id_cte);
                }
            });
            // The key the CT-e was built and sent with: a contingency form
            // has just changed it, the selection's row still holds the old one.
            lido = enviarCTeAssinado(assinado, cte.chave_acesso);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
        try {
            retorno = registrarRetornoCTe(cte.id_cte, lido, cte.chave_acesso, forma.descricao);
            exibirLog("", kCorPasso);
        } catch (const std::exception& e) {
            gravarFormaEmissaoCTe(cte);
            exibirLog(e.what(), kCorFalha);
        }
    });
    // The CT-e go to their service takers once the answers are stored.
    verificaSelecaoReenviarEmailCTe(*selecionarCTe(), true);
    gerenciaReenvioEmailsCte(*selecionarCTe(), true);
}

TRetornoManager TF_eDoc_Nativo::enviarCTeAssinado(const std::string& assinado, const std::string& chave) {
    const std::string resposta = spdCTe->EnviarCTSincrono(assinado);
    validaException(resposta);
    TRetornoManager lido = lerRetornoLote(resposta);
    if (lido.chaveAcesso.empty()) lido.chaveAcesso = chave;
    return lido;
}

TRetornoManager TF_eDoc_Nativo::registrarRetornoCTe(double id_cte, TRetornoManager& lido, const std::string& chave,
                                                    const std::string& forma) {
    // Only the file of the key it was signed with is its XML.
    const std::string autorizado =
        lido.chaveAcesso == chave ? ArquivoDaChave(spdCTe->DiretorioXmlTomadorServico, chave, "-cte.xml") : std::string();
    if (!autorizado.empty()) {
        lido.XML.SetText(autorizado);
        gravarXMLCTe(lido.XML, id_cte);
    }
    TRetornoManager r;
    tratarRetornoNFe(id_cte, lido, r, forma);
    // Only a refused FS-DA CT-e goes back to typing from a send: a normal one
    // is settled by the resolve's status query.
    aplicarRetornoCTe(r, ContingenciaRecusada(r, chave, '5'));
    exibirResultadoCTe(r);
    return r;
}

void TF_eDoc_Nativo::gravarFormaEmissaoCTe(TCTe& cte) {
    TFormaEmissao forma;
    retornarFormaEmissaoCTe(forma);
    cte.descricaoFormaEmissao = forma.descricao;
    gravarFormaEmissaoCTeCom(cte.id_cte, forma.codigo, forma.MotivoContingencia);
}

void TF_eDoc_Nativo::gravarXMLCTe(const rtl::TStringList& xml, double id_cte) {
    if (xml.Text().empty()) return;
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET ARQUIVO_CTE = :xml WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"},
             id_cte, "Problemas ao setar o XML no CTe!", [&](db::TQuery& q) { q.ParamByName("xml").SetAsMemo(xml.Text()); });
}

void TF_eDoc_Nativo::aplicarRetornoCTe(const TRetornoManager& retorno, bool permitirDigitacao) {
    const std::string& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == "A")
        setarSituacaoCTeAutorizado(retorno);
    else if (s == "G")
        setarSituacaoCTeDenegado(id, retorno.protocolo);
    else if (s == "C")
        setarSituacaoCTeCancelado(id, retorno.chaveAcesso, "R", &retorno.XML, retorno.dataCancelamento);
    else if (s == "P")
        setarSituacaoCTeProcessamento(id);
    else if (s == "D" && permitirDigitacao)
        setarSituacaoCTeDigitacao(id);
}

// ---- resolve -----------------------------------------------------------------------------------------

void TF_eDoc_Nativo::consultarCTe(const std::string& chave, TRetornoManager& retorno, double id_cte) {
    LeConsultaSituacao(spdCTe->ConsultarCT(chave), chave, "chCTe", retorno, id_cte);
}

void TF_eDoc_Nativo::resolverCTe(int id_cte, const std::string& chave, TRetornoManager& retorno,
                                 const std::string& guardado) {
    try {
        if (resolverCTeSemChave(id_cte, chave)) return;
        exibirLog("Consultando CTe ...", kCorPasso);
        TRetornoManager r;
        consultarCTe(chave, r, id_cte);
        const std::string s = r.situacao;
        // Issued in FS-DA and never received: its DACTE travelled under this
        // key, which only this signed CT-e may settle. It goes now as it was
        // signed; back in typing it would get a new key, so only the
        // service's refusal of it sends it there, to be corrected.
        if (DocumentoDesconhecido(r) && AssinadoSemAutorizacao(chave, '5', guardado, "<protCTe")) {
            exibirLog("Transmitindo CTe emitido em FS-DA...", kCorPasso);
            TRetornoManager lido = enviarCTeAssinado(guardado, chave);
            retorno = registrarRetornoCTe(id_cte, lido, chave, "FS-DA");
            return;
        }
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            // consultarCTe already normalised the answer, its situation is a
            // letter: treating it again would fail on the status conversion.
            exibirLog("Setando parâmetros ...", kCorPasso);
            exibirLog("Resolvendo CTe...", kCorPasso);
        } else if (r.descricaoRetorno.empty()) {
            r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", kCorPasso);
        aplicarRetornoCTe(r, NuncaAutorizado(r));
        exibirResultadoCTe(r);
        retorno = r;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::resolverCTeFacade(db::TQuery& query) {
    RichProgresso->Lines.Clear();
    TFormaEmissao forma;
    retornarFormaEmissaoCTe(forma);
    if (forma.codigo != 1) {
        vcl::MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    try {
        if (!verificaSelecaoEnvioCTe("R")) return;
        for (; !query.Eof(); query.Next()) {
            const double id = query.FieldByName("ID_CTE").AsFloat();
            const std::string chave = query.FieldByName("CHAVE_ACESSO").AsString();
            const std::string guardado = query.FieldByName("ARQUIVO_CTE").AsString();
            TRetornoManager r;
            resolverCTe(int(id), chave, r, guardado);
            // The status query left the authorised cteProc of the key; it is
            // stored as the send stores it.
            gravarXmlAutorizadoFaltante(guardado, "<protCTe", spdCTe->DiretorioXmlTomadorServico, chave, "-cte.xml",
                                        [&](const std::string& xml) {
                                            rtl::TStringList l;
                                            l.SetText(xml);
                                            gravarXMLCTe(l, id);
                                        });
            exibirLog("", kCorPasso);
        }
        averbarCTesSelecionados(query, 1);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(query);
        exibirLog(e.what(), kCorFalha);
    }
}

// ---- situation writers -------------------------------------------------------------------------------

void TF_eDoc_Nativo::setarSituacaoCTeCancelado(double id_cte, const std::string&, const std::string& tipo,
                                               const rtl::TStringList* pXmlCancelamento,
                                               const std::string& pDataCancelamento) {
    gravarCTeCancelado(id_cte, pXmlCancelamento ? pXmlCancelamento->Text() : std::string(), pDataCancelamento, tipo);
}

std::string TF_eDoc_Nativo::validaRetornoCancelamentoCTe(const std::string& p_numero_protocolo,
                                                         const std::string& p_codigo_retorno_sefaz,
                                                         const std::string& p_mensagem_cancelamento,
                                                         const std::string& p_justificativa_cancelamento,
                                                         double id_cte, const std::string& pDataCancelamento) {
    if (p_codigo_retorno_sefaz != "101" && p_codigo_retorno_sefaz != "135")
        throw rtl::Exception(p_mensagem_cancelamento);
    // The caller's transaction decides: no commit here.
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
              "         JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = trim(user),",
              "         DATA_CANCELAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), SITUACAO = 'C'",
              "   WHERE ID_CTE = :ID_CTE;", "END;"},
             id_cte, "Problemas ao validar o retorno do cancelamento do CTe", [&](db::TQuery& q) {
                 q.ParamByName("PROTOCOLO").SetAsString(p_numero_protocolo);
                 q.ParamByName("JUSTIFICATIVA").SetAsString(p_justificativa_cancelamento);
                 q.ParamByName("DATA").SetAsString(pDataCancelamento);
             });
    exibirLog("", kCorSucesso);
    exibirLog(p_mensagem_cancelamento, kCorSucesso);
    return p_codigo_retorno_sefaz;
}
