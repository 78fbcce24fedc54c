// The MDF-e steps both manager screens take alike: the situation writers,
// the answer's log line, the emission modes of the tab, the checks before
// sending, cancelling, exporting, mailing or editing observations, the
// ticks restored after an action, the observations and the closing's frame.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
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

void Aviso(const std::string& texto) { vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}); }

[[noreturn]] void RecusaMDFe(const std::string& texto) {
    Aviso(texto);
    throw rtl::EAbort();
}

// The numbers of the selected manifests whose situation `ofende`, joined by
// ","; whether any row was selected.
bool NumerosQueOfendem(db::TQuery& MDFes, const std::function<bool(const std::string&)>& ofende, std::string& numeros) {
    bool algum = false;
    for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) {
        algum = true;
        if (!ofende(MDFes.FieldByName("SITUACAO_MDFE").AsString())) continue;
        if (!numeros.empty()) numeros += ",";
        numeros += MDFes.FieldByName("NUMERO_MDFE").AsString();
    }
    MDFes.First();
    return algum;
}

}  // namespace

void TF_eDoc_Base::CriaComponentesMDFe() {
    auto* barra = vcl::Make<vcl::TPanel>(this, TabSheetMDFe, "pnlMDFeObservacoes").Align(vcl::alTop).Height(30).Get();
    btnObservacaoMDFe =
        vcl::Make<vcl::TcxButton>(this, barra, "btnObservacaoMDFe").Caption("Observações").Bounds(4, 2, 84, 25).Get();
    btnObservacaoMDFe->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnObservacaoMDFeClick);
    btnInserirCondutor =
        vcl::Make<vcl::TcxButton>(this, barra, "btnInserirCondutor").Caption("Inserir Condutor").Bounds(92, 2, 100, 25).Get();
    btnInserirCondutor->SetVisible(false);
}

// ---- situation writers -----------------------------------------------------------------------------

void TF_eDoc_Base::GravaMDFe(std::initializer_list<const char*> linhas, double id, const std::string& mensagem,
                             const std::function<void(db::TQuery&)>& parametros) {
    GravaDocumento(linhas, "ID_MDFE", id, [&](const std::string& banco) { return mensagem + banco; }, parametros);
}

void TF_eDoc_Base::setarFormaEmissaoMDFe(TMDFe& mdfe, const std::string& justificativa) {
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    mdfe.descricaoFormaEmissao = forma.descricao;
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET FORMA_EMISSAO = :FORMA,",
               "         CONTINGENCIA_DATA = CASE WHEN :FORMA = 2 THEN SYSDATE END,",
               "         CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :FORMA = 2 THEN :JUSTIFICATIVA END",
               "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;"},
              mdfe.id_mdfe, "Problemas ao setar a forma de Emissão do MDFe! ", [&](db::TQuery& q) {
                  q.ParamByName("FORMA").SetAsInteger(forma.codigo);
                  q.ParamByName("JUSTIFICATIVA").SetAsString(justificativa);
              });
}

void TF_eDoc_Base::setarSituacaoMDFeProcessamento(double id_mdfe) {
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER)",
               "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;"},
              id_mdfe, "Problemas ao setar a MDFe em processamento\r");
}

void TF_eDoc_Base::setarSituacaoMDFeAutorizado(const TRetornoManager& retorno) {
    if (retorno.situacao != "A") return;
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'A',",
               "         DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO",
               "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;"},
              retorno.id_documento, "Problemas ao setar a MDFe para Autorizada\r", [&](db::TQuery& q) {
                  q.ParamByName("DATA").SetAsString(retorno.dataAutorizacao);
                  q.ParamByName("PROTOCOLO").SetAsString(retorno.protocolo);
              });
}

void TF_eDoc_Base::setarSituacaoMDFeDenegado(double id_mdfe) {
    GravaMDFe({"BEGIN", "  BEGIN", "    korva.pkg_rpl.enable_replication_mode;",
               "    UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :ID_MDFE;", "    COMMIT;",
               "    korva.pkg_rpl.disable_replication_mode;", "  EXCEPTION", "    WHEN OTHERS THEN",
               "      korva.pkg_rpl.disable_replication_mode;", "      RAISE;", "  END;", "END;"},
              id_mdfe, "");
}

void TF_eDoc_Base::setarSituacaoMDFeDigitacao(double id_mdfe) {
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :ID_MDFE;",
               "  COMMIT;", "END;"},
              id_mdfe, "Problemas ao setar a MDFe em digitação\r");
}

void TF_eDoc_Base::setarSituacaoMDFeEncerrado(const TRetornoManager& retorno) {
    if (retorno.situacao != "E") return;
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'E',",
               "         DATA_ENCERRAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'),",
               "         NUMERO_PROTOCOLO_ENCERRAMENTO = :PROTOCOLO, USUARIO_ENCERRAMENTO = USER",
               "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;"},
              retorno.id_documento, "Problemas ao setar a MDFe para Encerrada\r", [&](db::TQuery& q) {
                  q.ParamByName("DATA").SetAsString(retorno.dataEncerramento);
                  q.ParamByName("PROTOCOLO").SetAsString(retorno.protocoloEncerramento);
              });
}

void TF_eDoc_Base::gravarXmlMDFe(double id_mdfe, const rtl::TStringList& xml) { gravarXmlMDFe(id_mdfe, xml.Text()); }

void TF_eDoc_Base::gravarXmlMDFe(double id_mdfe, const std::string& xml) {
    if (xml.empty()) return;
    GravaMDFe({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;"},
              id_mdfe, "Problemas ao setar o XML no MDFe!\r", [&](db::TQuery& q) { q.ParamByName("XML").SetAsMemo(xml); });
}

void TF_eDoc_Base::exibirRetornoMDFe(const TRetornoManager& retorno) {
    const std::string& s = retorno.situacao;
    const std::string inicio = "MDFe: " + retorno.numero_documento + " : Resultado: ";
    if ((s == "P" && retorno.descricaoFormaEmissao == "CONTINGENCIA") || s == "C") {
        exibirLog(inicio + retorno.descricaoRetorno, kCorSucesso);
        return;
    }
    const vcl::TColor cor = s == "P" || s == "D" || s == "G" ? kCorFalha : s == "A" || s == "E" ? kCorSucesso : kCorPasso;
    exibirLog(inicio + rtl::Trim(retorno.codigoRetorno) + "  " + retorno.descricaoRetorno, cor);
}

// ---- the tab's modes and checks ---------------------------------------------------------------------

void TF_eDoc_Base::carregarModosMDFe() {
    comboModo->Items.Clear();
    comboModo->Items.Add("Normal");
    comboModo->Items.Add("Contingência");
}

void TF_eDoc_Base::formaEmissaoMDFe(TFormaEmissao& forma) {
    const bool contingencia = comboModo->ItemIndex() == 1;
    forma.codigo = contingencia ? 2 : 1;
    forma.descricao = contingencia ? "CONTINGENCIA" : "NORMAL";
    forma.MotivoContingencia = motivoContingencia();
}

void TF_eDoc_Base::verificarNotasCargaMDFe(db::TQuery& MDFes) {
    MDFes.First();
    if (MDFes.IsEmpty()) return;
    // A load invoice typed in contingency (form 2) may go after the manifest.
    auto q = NovaConsulta({"SELECT M.NUMERO_MDFE FROM KORVA_FIS.MDFE M, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL N",
                           " WHERE M.ID_MDFE = :ID_MDFE AND M.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                           "   AND S.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
                           "   AND N.SITUACAO NOT IN ('A', 'T', 'C')",
                           "   AND NOT (N.SITUACAO = 'D' AND NVL(N.FORMA_EMISSAO, 1) = 2)", "   AND ROWNUM = 1"});
    q->ParamByName("ID_MDFE").SetAsFloat(MDFes.FieldByName("ID_MDFE").AsFloat());
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(MDFes.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    q->Open();
    if (!q->IsEmpty())
        RecusaMDFe("Atenção! Não foi possível transmitir MDFe: Documento " + q->FieldByName("NUMERO_MDFE").AsString() + "\r" +
               "Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.");
}

bool TF_eDoc_Base::validarSelecaoEnvioMDFe(const std::string& operacao) {
    const bool envio = operacao == "E";
    if (!Q_MDFeSelecionado->Active() || Q_MDFeSelecionado->IsEmpty()) {
        Aviso("Atenção! Selecione um MDFe para prosseguir! ");
        return false;
    }
    auto situacao = NovaConsulta({"SELECT ID_MDFE FROM KORVA_FIS.MDFE",
                                  " WHERE ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                                  "   AND NVL(SITUACAO_MDFE, ' ') <> :SITUACAO"});
    situacao->ParamByName("SITUACAO").SetAsString(envio ? "D" : "P");
    situacao->Open();
    if (!situacao->IsEmpty()) {
        Aviso(envio ? "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso tenha MDFe "
                      "em Processamento."
                    : "Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão enviar caso tenha "
                      "MDFe em Digitação.");
        return false;
    }
    if (envio) {
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        if (forma.codigo == 2 && rtl::Trim(motivoContingencia()).empty()) {
            Aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
            return false;
        }
    }
    return true;
}

void TF_eDoc_Base::enviarMDFeFacade(db::TQuery& MDFes) {
    verificarNotasCargaMDFe(MDFes);
    try {
        if (!validarSelecaoEnvioMDFe("E")) return;
        antesDoLoteMDFe(MDFes);
        RichProgresso->Lines.Clear();
        U_KORVA::TRetornoManager retorno;
        enviarLoteMDFe(MDFes, retorno);
        exibirLog("", kCorPasso);
        remarcarSelecaoMDFe(MDFes);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(MDFes);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Base::remarcarSelecaoMDFe(db::TDataSet& MDFes) {
    try {
        // The manifests' own grid: the first grid holding rows would be the
        // loading list's when the screen came from one, and the manifest tab
        // would keep showing the situations from before the operation.
        db::TQuery* lista = Q_MDFe;
        if (lista->SQL().Count() == 0) return;
        lista->Close();
        lista->Open();
        if (lista->Database() && lista->Database()->InTransaction()) lista->Database()->Rollback();
        if (!MDFes.Active()) return;
        try {
            for (MDFes.First(); !MDFes.Eof(); MDFes.Next()) {
                if (!lista->Locate("ID_MDFE", MDFes.FieldByName("ID_MDFE").Value())) continue;
                lista->Edit();
                lista->FieldByName("SEL").SetAsInteger(1);
                lista->Post();
            }
        } catch (const db::EDatabaseError&) {
            // A row that cannot be marked ends the marking quietly.
        }
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorPasso);
    }
}

void TF_eDoc_Base::verificaSelecaoCancelamentoMDFe(db::TQuery& MDFes) {
    std::string numeros;
    const bool algum = NumerosQueOfendem(MDFes, [](const std::string& s) { return s != "A" && s != "E"; }, numeros);
    if (!numeros.empty())
        RecusaMDFe("Não é permitido o cancelamento da(s) MDFe(s) " + numeros +
               " pois somente é permitido o cancelamento de MDFe Autorizadas! ");
    if (!algum) RecusaMDFe("Atenção! Selecione uma MDFe para prosseguir! ");
}

void TF_eDoc_Base::verificaSelecaoExportaXMLMDFe(db::TQuery& MDFes) {
    std::string numeros;
    const bool algum = NumerosQueOfendem(MDFes, [](const std::string& s) { return s != "A" && s != "C"; }, numeros);
    if (!numeros.empty())
        RecusaMDFe("O(s) MDFe(s) " + numeros +
               " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou "
               "Cancelados! ");
    if (!algum) RecusaMDFe("Atenção! Selecione uma MDFe para prosseguir! ");
}

void TF_eDoc_Base::verificaSelecaoReenviarEmailMDFe(db::TQuery& MDFes, bool pEnviandoAposAutorizacao,
                                                    bool aceitaCanceladas) {
    // Right after a send the authorised ones go quietly: nothing to check.
    if (pEnviandoAposAutorizacao) return;
    std::string numeros;
    const bool algum = NumerosQueOfendem(
        MDFes, [aceitaCanceladas](const std::string& s) { return s != "A" && !(aceitaCanceladas && s == "C"); },
        numeros);
    if (!numeros.empty())
        RecusaMDFe("Para a(s) mdfe(s) " + numeros +
               " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes " +
               (aceitaCanceladas ? "Autorizadas ou Canceladas! " : "Autorizadas! "));
    if (!algum) RecusaMDFe("Atenção! Selecione uma MDFe para prosseguir! ");
}

void TF_eDoc_Base::validarSelecaoObservacaoMDFe(db::TQuery& MDFes) {
    std::string numeros;
    const bool algum = NumerosQueOfendem(MDFes, [](const std::string& s) { return s != "D"; }, numeros);
    if (!algum) RecusaMDFe("Selecione um mdfe para prosseguir!");
    if (!numeros.empty()) RecusaMDFe("Somente é permitido alterar observações de MDFe em digitaçao!");
}

void TF_eDoc_Base::btnObservacaoMDFeClick(rtl::TObject*) {
    db::TQuery& selecao = *selecionarMDFe();
    validarSelecaoObservacaoMDFe(selecao);
    selecao.First();
    abrirObservacoes(selecao.FieldByName("ID_MDFE").AsFloat(), "ID_MDFE");
    mostrarDialogoObservacoes(selecao.FieldByName("SITUACAO_MDFE").AsString(), "mdf");
}

// ---- closing ----------------------------------------------------------------------------------------

void TF_eDoc_Base::encerrarFacade(const std::function<void(db::TQuery&)>& encerrarSelecionados) {
    if (!abaMDFeVisivel()) return;
    if (vcl::MessageDlg("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) !=
        vcl::mrYes)
        return;
    struct Botoes {
        TF_eDoc_Base* f;
        ~Botoes() { f->habilitaBotoes(true, false); }
    } botoes{this};
    db::TQuery& selecao = *selecionarMDFe();
    try {
        RichProgresso->Lines.Clear();
        habilitaBotoes(false, false);
        encerrarSelecionados(selecao);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Base::btnEncerraClick(rtl::TObject*) {
    encerrarFacade([this](db::TQuery& MDFes) { encerrarMDFeSelecionados(MDFes); });
}

void TF_eDoc_Base::encerrarMDFeCom(db::TQuery& q, double id_mdfe, const std::function<std::string(db::TQuery&)>& enviar,
                                   const std::function<void(const std::string&, TRetornoManager&)>& consultar) {
    q.Close();
    q.ParamByName("ID_MDFE").SetAsFloat(id_mdfe);
    q.Open();
    if (q.FieldByName("SITUACAO_MDFE").AsString() != "A") {
        Aviso("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
        return;
    }
    db::TDatabase& banco = *q.Database();
    try {
        exibirLog("Configurando Encerramento...", kCorPasso);
        if (!banco.InTransaction()) banco.StartTransaction();
        exibirLog("Carregando dados Encerramento...", kCorPasso);
        exibirLog("Recebendo Retorno...", kCorPasso);
        const std::string chave = q.FieldByName("CHAVE_ACESSO").AsString();
        const std::string recusa = enviar(q);
        exibirLog("Processando retorno...", kCorPasso);
        if (banco.InTransaction()) banco.Commit();
        // The manifest's own situation books it, whatever the event's answer said.
        TRetornoManager r;
        consultar(chave, r);
        r.id_documento = id_mdfe;
        setarSituacaoMDFeEncerrado(r);
        exibirRetornoMDFe(r);
        // A refused closing leaves the manifest open: it is the run's last word.
        if (!recusa.empty()) exibirLog(recusa, kCorFalha);
    } catch (const std::exception& e) {
        vcl::MessageDlg("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no "
                        "campo \"Progresso\" !",
                        vcl::mtError, {vcl::mbOK});
        if (banco.InTransaction()) banco.Rollback();
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Base::cancelarMDFeCom(db::TQuery& q, double id_mdfe, const std::function<void(db::TQuery&)>& enviar) {
    q.Close();
    q.ParamByName("ID_MDFE").SetAsFloat(id_mdfe);
    q.Open();
    if (q.FieldByName("SITUACAO_MDFE").AsString() != "A") {
        Aviso("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
        return;
    }
    // Committed before the event: an unanswered cancellation is resolved later.
    setarSituacaoMDFeProcessamento(id_mdfe);
    db::TDatabase& banco = *q.Database();
    try {
        exibirLog("Configurando Cancelamento...", kCorPasso);
        if (!banco.InTransaction()) banco.StartTransaction();
        exibirLog("Carregando dados Cancelamento...", kCorPasso);
        exibirLog("Recebendo Retorno...", kCorPasso);
        enviar(q);
        if (banco.InTransaction()) banco.Commit();
    } catch (const std::exception& e) {
        if (banco.InTransaction()) banco.Rollback();
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Base::gravarMDFeCancelado(double id_mdfe, const std::string& data, const std::string& xml,
                                       bool manterXml) {
    GravaMDFe({"BEGIN", "  BEGIN", "    korva.pkg_rpl.enable_replication_mode;",
               "    UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = USER,",
               "           XML_CANCELAMENTO = DECODE(:MANTER, 1, NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO), :XML_CANCELAMENTO),",
               "           DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS')",
               "     WHERE ID_MDFE = :ID_MDFE;", "    COMMIT;", "    korva.pkg_rpl.disable_replication_mode;",
               "  EXCEPTION", "    WHEN OTHERS THEN", "      korva.pkg_rpl.disable_replication_mode;", "      RAISE;",
               "  END;", "END;"},
              id_mdfe, "Problemas ao setar a MDFe Cancelado\r", [&](db::TQuery& q) {
                  q.ParamByName("MANTER").SetAsInteger(manterXml ? 1 : 0);
                  if (rtl::Trim(xml).empty() && manterXml)
                      q.ParamByName("XML_CANCELAMENTO").Clear();
                  else
                      q.ParamByName("XML_CANCELAMENTO").SetAsMemo(xml);
                  q.ParamByName("DATA").SetAsString(data);
              });
}

// ---- the DAMDFE preview -----------------------------------------------------------------------------

void TF_eDoc_Base::previewMDFe() {
    habilitaBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Base* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    db::TQuery& q = *selecionarMDFe();
    if (q.IsEmpty()) {
        Aviso("Nenhum Documento Selecionado para ser Impresso!");
        return;
    }
    std::string recusados;
    rtl::TStringList pdfs;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string s = q.FieldByName("SITUACAO_MDFE").AsString();
        // A manifest issued in contingency travels with its DAMDFE whatever its situation.
        if (s != "E" && s != "A" && s != "C" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
            if (!recusados.empty()) recusados += ", ";
            recusados += q.FieldByName("NUMERO_MDFE").AsString();
            continue;
        }
        const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("CHAVE_ACESSO").AsString() + ".pdf";
        gerarPdfMDFe(q, arquivo);
        pdfs.Add(arquivo);
    }
    if (pdfs.Count() == 0 || !recusados.empty()) MensagemImpressao(recusados, pdfs.Count() > 0);
    if (pdfs.Count() > 0) U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("MDFe")));
}
