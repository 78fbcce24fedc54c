// The manager-server screen's CT-e send and resolve: the selection check,
// the batch (layouts before 4.00) or one post per CT-e (4.00), the answers
// written into the CT-e, the resolve of CT-e in processing, the discard,
// the authorised XML and the CT-e mode change at the server.
#include <memory>
#include <utility>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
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

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_KORVA::TRetornoManager;

bool TF_eDoc::validarSelecaoEnvioCTe(const std::string& operacao) {
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    return verificaSelecaoEnvioCTes(operacao, forma.codigo, motivoContingencia());
}

// ---- the send -----------------------------------------------------------------------------------

void TF_eDoc::antesDaAverbacao(db::TQuery& CTes, int origem) {
    if (origem != 0 && !CTes.IsEmpty()) consultarStatusServicoCTe();
}

void TF_eDoc::enviarCTeFacade(db::TQuery& CTes) {
    try {
        if (!validarSelecaoEnvioCTe("E")) return;
        if (!CTes.IsEmpty()) consultarStatusServicoCTe();
        RichProgresso->Lines.Clear();
        TRetornoManager retorno;
        enviarLoteCTe(CTes, retorno);
        exibirLog("", kCorPasso);
        averbarCTesSelecionados(CTes, 1);
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(CTes);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc::setarFormaEmissaoCTe(TCTe& cte, short forma, const std::string& justificativa) {
    gravarFormaEmissaoCTeCom(cte.id_cte, forma, justificativa);
    TFormaEmissao atual;
    formaEmissaoCTe(atual);
    cte.descricaoFormaEmissao = atual.descricao;
}

void TF_eDoc::prepararEnvioCTe(TCTe& cte, const std::string& numero) {
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    setarFormaEmissaoCTe(cte, forma.codigo, motivoContingencia());
    setarSituacaoCTeProcessamento(cte.id_cte);
    antesDoEnvioCTe(cte.id_cte, numero, [&] { montarTX2CTe(cte); });
}

std::string TF_eDoc::postarCTe(const rtl::TStringList& texto) {
    rtl::TStringList campos;
    campos.Add("arquivo=" + U_KORVA::CodificaURL(texto.Text()));
    const std::string resposta = Post("/ManagerAPIWeb/cte/envia", campos);
    validaException(resposta);
    return resposta;
}

void TF_eDoc::enviarLoteCTe(db::TQuery& CTes, TRetornoManager& retorno) {
    try {
        std::string automatica;
        NumeracaoAutomaticaManager("CTE", automatica);
        if (automatica == "1")
            throw rtl::Exception("Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      "
                                 "automática ativa no ManagerEdoc.");
        if (!Q_Parametros->Active()) U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, EmpresaAtiva());
        TFormaEmissao forma;
        formaEmissaoCTe(forma);
        if (rtl::Trim(Q_Parametros->FieldByName("VERSAO_CTE_MODAL").AsString()) != "4.00") {
            exibirLog("Montando lote de envio CTe...", kCorPasso);
            rtl::TStringList lote;
            const double numero = gerarLoteCTe(lote);
            lote.Add("Formato=tx2");
            int adicionados = 0;
            for (CTes.First(); !CTes.Eof(); CTes.Next()) {
                // A CT-e whose values the service would refuse stays out of the batch.
                if (!validarTagsCTe(CTes.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                    CTes.FieldByName("ID_CTE").AsFloat()))
                    continue;
                TCTe cte;
                cte.id_cte = int(CTes.FieldByName("ID_CTE").AsInteger());
                cte.chave_acesso = CTes.FieldByName("CHAVE_ACESSO").AsString();
                prepararEnvioCTe(cte, CTes.FieldByName("NUMERO_DOCUMENTO").AsString());
                lote.AddStrings(*cte.CTe);
                ++adicionados;
                exibirLog("CTe " + CTes.FieldByName("NUMERO_DOCUMENTO").AsString() + " adicionado ao lote.", kCorPasso);
            }
            if (adicionados > 0) exibirLog("Enviando Lote...aguardando retorno da SEFAZ", kCorPasso);
            postarCTe(lote);
            const std::string resposta = Get(
                "/ManagerAPIWeb/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,"
                "dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=" +
                rtl::FormatFloat("0", numero));
            rtl::TStringList linhas;
            linhas.SetText(resposta);
            CTes.Close();
            CTes.Open();
            for (int i = 0; i < linhas.Count(); ++i) {
                const std::string linha = linhas[i];
                const std::string chave = CampoDelimitado(linha, 2);
                if (chave.empty() || !CTes.Locate("CHAVE_ACESSO", rtl::Variant(chave))) continue;
                const double id = CTes.FieldByName("ID_CTE").AsFloat();
                try {
                    tratarRetornoDocumento(int(id), chave, retorno, false, forma.descricao, linha);
                    tratarSituacaoCTe(retorno, false);
                    exibirRetornoCTe(retorno);
                } catch (const std::exception& e) {
                    // Posted: the server holds this CT-e under the key it went
                    // with, perhaps authorised. It stays in processing with its
                    // form, and so its key, for a resolve.
                    exibirLog(e.what(), kCorFalha);
                }
            }
            return;
        }
        // Layout 4.00: one CT-e per post, in the order the grid shows them.
        percorrerCTesExibidos(CTes, [&](const std::string& numero) {
            TCTe cte;
            cte.id_cte = int(CTes.FieldByName("ID_CTE").AsInteger());
            cte.chave_acesso = CTes.FieldByName("CHAVE_ACESSO").AsString();
            rtl::TStringList texto;
            texto.Add("Formato=tx2");
            // Nothing is posted for a CT-e whose values the service would refuse.
            if (!validarTagsCTe(identificacaoCTe(cte.chave_acesso, numero), cte.id_cte)) return;
            prepararEnvioCTe(cte, numero);
            texto.AddStrings(*cte.CTe);
            exibirLog("CTe " + numero + " enviado a SEFAZ.", kCorPasso);
            exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", kCorPasso);
            postarCTe(texto);
            TRetornoManager consulta;
            consultarCTePorChave(cte.chave_acesso, consulta, cte.id_cte);
            if (consulta.situacao != "A") return;
            try {
                consulta.id_documento = cte.id_cte;
                consulta.descricaoFormaEmissao = forma.descricao;
                tratarSituacaoCTe(consulta, false);
                exibirRetornoCTe(consulta);
                exibirLog("", kCorPasso);
                retorno = consulta;
            } catch (const std::exception& e) {
                // Authorised under the key it was posted with: it stays in
                // processing with its form, and so that key, for a resolve.
                exibirLog(e.what(), kCorFalha);
            }
        });
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

std::string TF_eDoc::CampoDelimitado(const std::string& linha, int n) {
    std::string resto = linha;
    for (int i = 1; i < n; ++i) {
        const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, resto);
        if (p == 0) return {};
        resto = rtl::Copy(resto, p + rtl::Length(delimitador));
    }
    const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, resto);
    return rtl::Trim(p > 0 ? rtl::Copy(resto, 1, p - 1) : resto);
}

// ---- the answer written into the CT-e ------------------------------------------------------------

void TF_eDoc::tratarSituacaoCTe(const TRetornoManager& retorno, bool descartar) {
    gravarXmlCTe(retorno);
    const std::string& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == "A")
        setarSituacaoCTeAutorizada(retorno);
    else if (s == "G")
        setarSituacaoCTeDenegado(id, retorno.protocolo, "Problemas ao setar a CTe para Denegada");
    else if (s == "C")
        setarSituacaoCTeCancelado(retorno.chaveAcesso, "R", id);
    else if (s == "P")
        setarSituacaoCTeProcessamento(id);
    else if (s == "D" && descartar) {
        descartarCTe(retorno.chaveAcesso);
        setarSituacaoCTeDigitacao(id);
    }
}

void TF_eDoc::gravarXmlCTe(const TRetornoManager& retorno) {
    std::string xml;
    try {
        xml = xmlAutorizado(retorno, [&] { return Get("/ManagerAPIWeb/cte/xml?ChaveNota=" + retorno.chaveAcesso); });
    } catch (const std::exception&) {
        xml.clear();
    }
    if (xml.empty()) return;
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"},
             retorno.id_documento, "Problemas ao setar o XML no CTe!",
             [&xml](db::TQuery& q) { q.ParamByName("XML").SetAsMemo(xml); });
}

void TF_eDoc::descartarCTe(const std::string& chave) {
    std::string resposta;
    try {
        rtl::TStringList campos;
        campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
        resposta = Post("/ManagerAPIWeb/cte/descarta", campos);
        validaException(resposta);
    } catch (const std::exception& e) {
        // A CT-e the server does not hold has nothing to discard.
        if (rtl::Pos("não foi encontrad", resposta) > 0 || rtl::Pos("não foi encontrad", e.what()) > 0) return;
        throw rtl::Exception(std::string("Problemas ao descartar CTe do Manager e-Doc!") + e.what());
    }
}

// ---- the resolve ----------------------------------------------------------------------------------

void TF_eDoc::resolverCTeFacade(db::TQuery& CTes) {
    RichProgresso->Lines.Clear();
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    if (forma.codigo != 1) {
        vcl::MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    try {
        if (!validarSelecaoEnvioCTe("R")) return;
        if (!CTes.IsEmpty()) consultarStatusServicoCTe();
        for (CTes.First(); !CTes.Eof(); CTes.Next()) {
            TRetornoManager retorno;
            resolverCTe(int(CTes.FieldByName("ID_CTE").AsInteger()), CTes.FieldByName("CHAVE_ACESSO").AsString(),
                        retorno);
            exibirLog("", kCorPasso);
        }
        averbarCTesSelecionados(CTes, 1);
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(CTes);
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc::resolverCTe(int id_cte, const std::string& chave, TRetornoManager& retorno) {
    try {
        if (resolverCTeSemChave(id_cte, chave)) return;
        exibirLog("Consultando CTe ...", kCorPasso);
        consultarCTePorChave(chave, retorno, id_cte);
        const std::string s = retorno.situacao;
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            exibirLog("Setando parâmetros ...", kCorPasso);
            exibirLog("Resolvendo CTe...", kCorPasso);
            rtl::TStringList campos;
            campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
            try {
                const std::string resposta = Post("/ManagerAPIWeb/cte/resolve", campos);
                // A stopped service abandons this CT-e like any failure here.
                if (verificarServicoParalisado(resposta)) rtl::Abort();
                validaException(resposta);
            } catch (const std::exception& e) {
                // A lost answer is no refusal: the CT-e may be authorised, and
                // stays in processing for a later resolve.
                if (net::FalhaDeTransporte(e)) throw;
                // Issued in FS-DA: its DACTE travelled under this key, which
                // only this CT-e may settle. It stays in processing with its
                // form, at the server too; the caller logs the failure.
                if (formaEmissaoGravadaCTe(id_cte) == 5) throw;
                // A handle the server lost leaves nothing to discard there. A
                // discard that fails too still puts the CT-e back in typing:
                // its error is logged and the resolve's is the one raised.
                if (std::string(e.what()).find("EspdManCTeHandleNotFoundException") == std::string::npos) {
                    try {
                        descartarCTe(chave);
                    } catch (const std::exception& d) {
                        exibirLog(d.what(), kCorFalha);
                    }
                }
                setarSituacaoCTeDigitacao(id_cte);
                throw;
            }
            tratarRetornoDocumento(id_cte, chave, retorno, true, "", "");
        } else if (retorno.descricaoRetorno.empty()) {
            retorno.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", kCorPasso);
        tratarSituacaoCTe(retorno, true);
        exibirRetornoCTe(retorno);
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

// ---- the CT-e mode at the server --------------------------------------------------------------------

void TF_eDoc::alterarModoEmissaoCTe(const std::string& modo) {
    try {
        RichProgresso->Lines.Clear();
        exibirLog("Solicitando alteração de modo ...", kCorPasso);
        const std::string resposta = Get("/ManagerAPIWeb/cte/modo?Modo=" + rtl::Trim(rtl::StringReplace(modo, "-", "", rtl::rfReplaceAll)));
        exibirLog("recuperando retorno ...", kCorPasso);
        validaException(resposta);
        validarModo(resposta);
        if (comboModo->ItemIndex() != 1) consultarStatusServicoCTe();
        // The box follows the form the send will go by, which asks the
        // reason in every contingency.
        InformarModoAlterado(mostrarMotivoContingenciaCTe(), modo);
    } catch (const std::exception& e) {
        // The server kept its mode: the box shows it again, or the send would
        // go by the mode refused.
        VoltaModoEmVigor();
        RecusaAlteracaoModo(e);
    }
}

void TF_eDoc::comboModoCloseUpServidor(rtl::TObject*) {
    if (ConfirmaMudancaModo()) alterarModoFacade();
}

void TF_eDoc::alterarModoFacade() {
    TFormaEmissao forma;
    if (abaCTeVisivel()) {
        formaEmissaoCTe(forma);
        alterarModoEmissaoCTe(forma.descricao);
        return;
    }
    if (abaMDFeVisivel()) {
        formaEmissaoMDFe(forma);
        alterarModoMDFe(forma.descricao);
        return;
    }
    formaEmissaoAtual(forma);
    alterarModoEmissao(forma.descricao);
    HabilitarControleContingenciaEPEC(true);
}
