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

namespace {

// The replication-mode bracket of a CT-e update: the disable call runs
// also before an error is raised again.
#define REPLICACAO(atualizacao)                                                                              \
    "BEGIN", "  BEGIN", "    korva.pkg_rpl.enable_replication_mode;", atualizacao, "    COMMIT;",            \
        "    korva.pkg_rpl.disable_replication_mode;", "  EXCEPTION", "    WHEN OTHERS THEN",                 \
        "      korva.pkg_rpl.disable_replication_mode;", "      RAISE;", "  END;"

}  // namespace

// ---- entries ---------------------------------------------------------------------------------------

bool TF_eDoc_Nativo::AbreAbaCTe(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso, bool indiceAntesDoStatus) {
    MostraAba(aba);
    btnExportaRomaneioExcel->SetVisible(false);
    Panel4->SetVisible(true);
    btnDocumentos->SetVisible(true);
    BtnCertificados->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    btnComprovante->SetVisible(false);
    // The loading list's undo acts on invoices; the CT-e have their own.
    btnDesfazer->SetVisible(false);
    btnDesfazerFaturamentoCTe->SetVisible(true);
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
    carregarMotivosContingencia(
        Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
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
    v_sequencial_viagem_selecionada = int(Q_Viagem->FieldByName("ID_CTE_VIAGEM").AsInteger());
    verificarMDFeRomaneioViagem(0, v_sequencial_viagem_selecionada);
    ShowModal();
}

void TF_eDoc_Nativo::Q_CteAfterOpen(db::TDataSet& DataSet) {
    for (const char* campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(campo))) f->DisplayFormat = "#,0.00";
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
    bool ok = true;
    auto aviso = [&ok](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
        ok = false;
    };
    const bool envio = operacao == "E";
    if (!Q_CTeSelecionado->Active() || Q_CTeSelecionado->IsEmpty()) aviso("Atenção! Selecione um CTe para prosseguir! ");

    auto situacao = NovaConsulta({"SELECT ID_CTE FROM KORVA_FIS.CTE",
                                  " WHERE ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                                  "   AND NVL(SITUACAO, ' ') <> :SITUACAO",
                                  "UNION",
                                  "SELECT ID_CTE FROM KORVA_FIS.CTE",
                                  " WHERE ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                                  "   AND NVL(FECHADO, 0) = 0"});
    situacao->ParamByName("SITUACAO").SetAsString(envio ? "D" : "P");
    situacao->Open();
    if (!situacao->IsEmpty())
        aviso(envio ? "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso "
                      "tenha CTe em Processamento."
                    : "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha "
                      "CTe em Digitação.");

    // The NF-e the CT-e of the current loading list carry must be authorised first.
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio").SetAsFloat(v_sequencial_romaneio_selecionado);
    Q_VerificaFat_NFe_CTe->Open();
    if (!Q_VerificaFat_NFe_CTe->IsEmpty() && Q_CTeSelecionado->Active()) {
        std::string pendentes;
        const db::TBookmark atual = Q_CTeSelecionado->GetBookmark();
        for (Q_CTeSelecionado->First(); !Q_CTeSelecionado->Eof(); Q_CTeSelecionado->Next()) {
            Q_buscaNotaporCte->Close();
            Q_buscaNotaporCte->ParamByName("id_cte").SetAsFloat(Q_CTeSelecionado->FieldByName("ID_CTE").AsFloat());
            Q_buscaNotaporCte->Open();
            for (; !Q_buscaNotaporCte->Eof(); Q_buscaNotaporCte->Next()) {
                if (Q_buscaNotaporCte->FieldByName("SITUACAO").AsString() == "A") continue;
                if (!pendentes.empty()) pendentes += ",";
                pendentes += "CTe " + Q_CTeSelecionado->FieldByName("NUMERO_DOCUMENTO").AsString() + " - NFe " +
                             Q_buscaNotaporCte->FieldByName("NUMERO_DOCUMENTO").AsString();
            }
            Q_buscaNotaporCte->Close();
        }
        if (Q_CTeSelecionado->BookmarkValid(atual)) Q_CTeSelecionado->GotoBookmark(atual);
        if (envio && !pendentes.empty())
            aviso("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r" + pendentes);
    }

    if (envio) {
        TFormaEmissao forma;
        retornarFormaEmissaoCTe(forma);
        if (forma.descricao == "FS-DA" && rtl::Trim(retornarMotivoContingencia()).empty())
            aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
    }
    return ok;
}

// ---- sending -----------------------------------------------------------------------------------------

void TF_eDoc_Nativo::enviarCTeFacade(db::TQuery& query) {
    try {
        if (!verificaSelecaoEnvioCTe("E")) return;
        RichProgresso->Lines.Clear();
        TRetornoManager retorno;
        transmitirCTe(query, retorno);
        exibirLog("", kCorPasso);
        // The cargo-insurance endorsement of the sent CT-e comes with the CT-e pre-send checks.
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(query);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::transmitirCTe(db::TQuery& query, TRetornoManager& retorno) {
    rtl::TStringList envio, xml;
    vcl::TcxGridDBTableView* view =
        PageControl1->ActivePage() == TabSheetViagem ? cxGridViagemDBTableView1 : cxGridCTeDBTableView1;
    view->ExpandAll(true);
    query.First();
    TFormaEmissao forma;
    retornarFormaEmissaoCTe(forma);
    vcl::TcxGridColumn* coluna = view->GetColumnByFieldName("NUMERO_DOCUMENTO");
    // The rows as shown: each walked by its display position.
    const std::vector<int> linhas = view->RowRecords();
    for (int registro : linhas) {
        const std::string numero = coluna ? view->DataController.GetDisplayText(registro, coluna->Index()) : std::string();
        const double valor = rtl::StrToFloatDef(rtl::Trim(numero), -1);
        if (valor < 0 || !query.Locate("NUMERO_DOCUMENTO", rtl::Variant(valor))) continue;
        TCTe cte;
        cte.id_cte = int(query.FieldByName("ID_CTE").AsInteger());
        cte.chave_acesso = query.FieldByName("CHAVE_ACESSO").AsString();
        TRetornoManager lido;
        try {
            envio.Clear();
            envio.Add("Formato=tx2");
            // The tag check of each CT-e waits for the CT-e pre-send checks.
            gravarFormaEmissaoCTe(cte);
            setarSituacaoCTeProcessamento(cte.id_cte);
            montarTX2CTe(cte);
            envio.SetText(envio.Text() + cte.CTe->Text());
            exibirLog("CTe " + numero + " enviado a SEFAZ.", kCorPasso);
            exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", kCorPasso);
            const std::string resposta = spdCTe->EnviarCTSincrono(spdCTe->AssinarCT(spdCTe->GerarXMLporTX2(envio.Text())));
            validaException(resposta);
            lido = lerRetornoLote(resposta);
            if (lido.chaveAcesso.empty()) lido.chaveAcesso = query.FieldByName("CHAVE_ACESSO").AsString();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
        try {
            const std::string arquivo =
                rtl::IncludeTrailingPathDelimiter(spdCTe->DiretorioXmlTomadorServico) + lido.chaveAcesso + "-cte.xml";
            if (lido.chaveAcesso == query.FieldByName("CHAVE_ACESSO").AsString() && rtl::FileExists(arquivo)) {
                xml.LoadFromFile(arquivo);
                gravarXMLCTe(xml, cte.id_cte);
                lido.XML.Assign(xml);
            }
            TRetornoManager r;
            tratarRetornoNFe(cte.id_cte, lido, r, forma.descricao);
            aplicarRetornoCTe(r, false);
            exibirResultadoCTe(r);
            exibirLog("", kCorPasso);
            retorno = r;
        } catch (const std::exception& e) {
            gravarFormaEmissaoCTe(cte);
            exibirLog(e.what(), kCorFalha);
        }
    }
    // The CT-e go to their service takers once the answers are stored.
    verificaSelecaoReenviarEmailCTe(*selecionarCTe(), true);
    gerenciaReenvioEmailsCte(*selecionarCTe(), true);
}

void TF_eDoc_Nativo::gravarFormaEmissaoCTe(TCTe& cte) {
    TFormaEmissao forma;
    retornarFormaEmissaoCTe(forma);
    cte.descricaoFormaEmissao = forma.descricao;
    auto q = NovaConsulta({"BEGIN", "  UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = :FORMA,",
                           "         CONTINGENCIA_DATA = :DATA, CONTINGENCIA_JUSTIFICATIVA = :JUSTIFICATIVA",
                           "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"});
    q->ParamByName("FORMA").SetAsInteger(forma.codigo);
    if (forma.codigo == 5) {
        q->ParamByName("DATA").SetAsDateTime(U_KORVA::RetornaDataServidor());
        q->ParamByName("JUSTIFICATIVA").SetAsString(forma.MotivoContingencia);
    } else {
        q->ParamByName("DATA").Clear();
        q->ParamByName("JUSTIFICATIVA").Clear();
    }
    q->ParamByName("ID_CTE").SetAsInteger(cte.id_cte);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a forma de Emissão do CTe! ") + e.what());
    }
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
        setarSituacaoCTeDenegado(id);
    else if (s == "C")
        setarSituacaoCTeCancelado(id, retorno.chaveAcesso, "R", &retorno.XML, retorno.dataCancelamento);
    else if (s == "P")
        setarSituacaoCTeProcessamento(id);
    else if (s == "D" && permitirDigitacao)
        setarSituacaoCTeDigitacao(id);
}

void TF_eDoc_Nativo::exibirResultadoCTe(const TRetornoManager& retorno) {
    const std::string& s = retorno.situacao;
    const std::string inicio = "CTe: " + retorno.numero_documento + " : Resultado: ";
    if (s == "C" || (s == "P" && retorno.descricaoFormaEmissao == "FS-DA")) {
        exibirLog(inicio + retorno.descricaoRetorno, kCorSucesso);
        return;
    }
    const vcl::TColor cor = s == "P" || s == "D" || s == "G" ? kCorFalha : s == "A" ? kCorSucesso : kCorPasso;
    exibirLog(inicio + rtl::Trim(retorno.codigoRetorno) + "  " + retorno.descricaoRetorno, cor);
}

// ---- resolve -----------------------------------------------------------------------------------------

void TF_eDoc_Nativo::consultarCTe(const std::string& chave, TRetornoManager& retorno, double id_cte) {
    LeConsultaSituacao(spdCTe->ConsultarCT(chave), chave, "chCTe", retorno, id_cte);
}

void TF_eDoc_Nativo::resolverCTe(int id_cte, const std::string& chave, TRetornoManager& retorno) {
    try {
        exibirLog("Consultando CTe ...", kCorPasso);
        TRetornoManager r;
        consultarCTe(chave, r, id_cte);
        const std::string s = r.situacao;
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            exibirLog("Setando parâmetros ...", kCorPasso);
            exibirLog("Resolvendo CTe...", kCorPasso);
            TRetornoManager tratado;
            tratarRetornoNFe(id_cte, r, tratado, "");
            r = tratado;
        } else if (r.descricaoRetorno.empty()) {
            r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", kCorPasso);
        aplicarRetornoCTe(r, true);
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
            TRetornoManager r;
            resolverCTe(int(query.FieldByName("ID_CTE").AsInteger()), query.FieldByName("CHAVE_ACESSO").AsString(), r);
            exibirLog("", kCorPasso);
        }
        // The cargo-insurance endorsement of the resolved CT-e comes with the CT-e pre-send checks.
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(query);
        exibirLog(e.what(), kCorFalha);
    }
}

// ---- situation writers -------------------------------------------------------------------------------

void TF_eDoc_Nativo::GravaCTe(std::initializer_list<const char*> linhas, double id, const std::string& mensagem,
                              const std::function<void(db::TQuery&)>& parametros) {
    auto q = NovaConsulta(linhas);
    q->ParamByName("ID_CTE").SetAsFloat(id);
    if (parametros) parametros(*q);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(mensagem.empty() ? std::string(e.what()) : mensagem + "\r" + e.what());
    }
}

void TF_eDoc_Nativo::setarSituacaoCTeAutorizado(const TRetornoManager& retorno) {
    if (retorno.situacao != "A") return;
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'A',",
              "         DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO",
              "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"},
             retorno.id_documento, "Problemas ao setar a CTe para Autorizada", [&](db::TQuery& q) {
                 q.ParamByName("DATA").SetAsString(retorno.dataAutorizacao);
                 q.ParamByName("PROTOCOLO").SetAsString(retorno.protocolo);
             });
}

void TF_eDoc_Nativo::setarSituacaoCTeDigitacao(double id_cte) {
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :ID_CTE;",
              "  COMMIT;", "END;"},
             id_cte, "Problemas ao setar a CTe em digitação");
}

void TF_eDoc_Nativo::setarSituacaoCTeDenegado(double id_cte) {
    GravaCTe({REPLICACAO("    UPDATE KORVA_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :ID_CTE;"),
              "  korva_fis.pkg_cte.cancelar_cte(:ID_CTE, TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), 'G');", "  COMMIT;",
              "END;"},
             id_cte, "");
}

void TF_eDoc_Nativo::setarSituacaoCTeCancelado(double id_cte, const std::string&, const std::string& tipo,
                                               const rtl::TStringList* pXmlCancelamento,
                                               const std::string& pDataCancelamento) {
    const std::string xml = pXmlCancelamento ? pXmlCancelamento->Text() : std::string();
    auto parametros = [&](db::TQuery& q) {
        if (xml.empty())
            q.ParamByName("xml_cancelamento").Clear();
        else
            q.ParamByName("xml_cancelamento").SetAsMemo(xml);
        q.ParamByName("DATA").SetAsString(pDataCancelamento);
    };
    const char* mensagem = "Problemas ao setar a CTe Cancelado";
#define CANCELADO                                                                                                    \
    "    UPDATE KORVA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = nvl(:xml_cancelamento, xml_cancelamento),"      \
    " DATA_CANCELAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_CTE = :ID_CTE;"
    if (tipo == "R")
        GravaCTe({REPLICACAO(CANCELADO),
                  "  korva_fis.pkg_cte.cancelar_cte(:ID_CTE, TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), 'C');",
                  "  COMMIT;", "END;"},
                 id_cte, mensagem, parametros);
    else
        GravaCTe({REPLICACAO(CANCELADO), "END;"}, id_cte, mensagem, parametros);
#undef CANCELADO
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
