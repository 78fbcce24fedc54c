// The NF-e sending of the native manager: the "Envia" and "Resolve" buttons,
// the batch built from the selection, converted, signed and transmitted,
// the receipt polled, each answer applied to the NF-e's situation, and the
// resolve of NF-e whose state is uncertain (by the whole receipt or one by
// one); the writers of the situation, and the pallet voucher.
#include <libxml/tree.h>

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "edoc/Events.h"
#include "edoc/Schema.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_KORVA::TRetornoManager;
using U_KORVA::TRetornoRecibo;
using namespace U_ControleTipoDocumento;
using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

namespace {

// The events one EPEC batch may carry.
constexpr int kMaximoNFeEpec = 20;
// The status query's answer for a key the tax service has no document of
// (NF-e, CT-e and MDF-e alike).
constexpr const char* kDocumentoDesconhecido = "217";
// The status query's answer that refuses the key itself (NF-e, CT-e and
// MDF-e alike): its check digit wrong, or for the MDF-e the key invalid
// (236), so no document was ever authorised under it. The number there
// under another key or numeric code (NF-e 613 and 562, CT-e 216, MDF-e 216
// and 600) is no such answer: that number is used, perhaps authorised, and
// the document stays as sent.
constexpr const char* kChaveRecusada = "236";
// A send's answer that the number is held under another key: that document,
// perhaps authorised, is the service's, and this one is not refused by it.
constexpr const char* kDuplicidadeOutraChave = "539";

// A 44-digit key whose 35th digit is the emission form `forma`.
bool ChaveDaForma(const std::string& chave, char forma) { return chave.size() == 44 && chave[34] == forma; }

void Espera(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ContemTodos(const std::string& texto, std::initializer_list<const char*> marcas) {
    for (const char* m : marcas)
        if (texto.find(m) == std::string::npos) return false;
    return true;
}

bool Chamado(xmlNode* n, const char* nome) { return n && xmlStrcmp(n->name, edoc::xml::X(nome)) == 0; }

// The element itself when it has that local name, else the first one below it.
xmlNode* Elemento(xmlNode* n, const char* nome) { return Chamado(n, nome) ? n : edoc::xml::Descendente(n, nome); }

// Each signed NF-e of a signed batch, as a document of its own, by its key.
std::map<std::string, std::string> NFePorChave(const std::string& lote) {
    edoc::xml::Doc doc(edoc::LerXml(lote));
    xmlNode* raiz = doc.Raiz();
    std::map<std::string, std::string> r;
    for (xmlNode* nfe : Chamado(raiz, "NFe") ? std::vector<xmlNode*>{raiz} : edoc::xml::Filhos(raiz, "NFe")) {
        const std::string id = edoc::xml::Atributo(edoc::xml::Filho(nfe, "infNFe"), "Id");
        if (id.rfind("NFe", 0) == 0) r[id.substr(3)] = edoc::xml::Isolar(nfe);
    }
    return r;
}

struct TRetornoEPEC {
    std::string cStat, xMotivo;
};

// The answer to each EPEC event by its key; a batch refused as a whole
// gives no event answers, only its own status (under the empty key).
std::map<std::string, TRetornoEPEC> RetornosEPEC(const std::string& resposta) {
    edoc::xml::Doc doc(edoc::LerXml(resposta));
    xmlNode* lote = Elemento(doc.Raiz(), "retEnvEvento");
    std::map<std::string, TRetornoEPEC> r;
    r[""] = {edoc::xml::Texto(edoc::xml::Filho(lote, "cStat")), edoc::xml::Texto(edoc::xml::Filho(lote, "xMotivo"))};
    for (xmlNode* ev : edoc::xml::Filhos(lote, "retEvento")) {
        xmlNode* inf = edoc::xml::Filho(ev, "infEvento");
        r[edoc::xml::Texto(edoc::xml::Filho(inf, "chNFe"))] = {edoc::xml::Texto(edoc::xml::Filho(inf, "cStat")),
                                                               edoc::xml::Texto(edoc::xml::Filho(inf, "xMotivo"))};
    }
    return r;
}

}  // namespace

// ---- components -----------------------------------------------------------------------------

void TF_eDoc_Nativo::CriaComponentesEnvio() {
    using vcl::Make;
    btnEnvia->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnEnviaClick);
    btnResolve->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnResolveClick);
    // The selection's number, series and key are refreshed in place before a send.
    Q_NFeSelecionada->SetCachedUpdates(true);
    Q_email = Make<db::TQuery>(this, "Q_email").Get();
    SqlEmail(*Q_email);
}

// ---- buttons and dispatchers -------------------------------------------------------------

void TF_eDoc_Nativo::btnEnviaClick(rtl::TObject*) {
    bool enviou = false;
    ComBotoesDesabilitados("Atenção! Operação não permitida. O envio de documento NFC-e deve ser feito pelo PDV!",
                           [&] { enviou = enviarFacade(); });
    AvisaCargaAposEnvio(enviou);
}

void TF_eDoc_Nativo::btnResolveClick(rtl::TObject*) {
    ComBotoesDesabilitados("Atenção! Operação não permitida. Resolver documento NFC-e deve ser feito pelo PDV!",
                           [this] { resolverFacade(); });
}

void TF_eDoc_Nativo::ComBotoesDesabilitados(const char* recusaNFCe, const std::function<void()>& acao) {
    if (FIs_NFCe) {
        vcl::MessageDlg(recusaNFCe, vcl::mtWarning, {vcl::mbOK});
        return;
    }
    verificarDataFaturamentoRomaneio();
    habilitaBotoes(false, false);
    try {
        acao();
    } catch (...) {
        habilitaBotoes(true, false);
        throw;
    }
    habilitaBotoes(true, false);
}

bool TF_eDoc_Nativo::enviarFacade() {
    // The other kinds' sends keep the loading list's follow-up after them.
    if (abaMDFeVisivel()) {
        enviarMDFeFacade(*selecionarMDFe());
        return true;
    }
    if (abaCTeAtiva()) {
        enviarCTeFacade(*selecionarCTe());
        return true;
    }
    if (abaNFSeAtiva()) {
        enviarNFSeFacade(*selecionarNFSe());
        return true;
    }
    return enviarNFeFacade(*selecionarNFe());
}

void TF_eDoc_Nativo::resolverFacade() {
    if (abaMDFeVisivel()) {
        resolverMDFeFacade(*selecionarMDFe());
        return;
    }
    if (abaCTeAtiva()) {
        resolverCTeFacade(*selecionarCTe());
        return;
    }
    if (abaNFSeAtiva()) {
        resolverNFSeFacade(*selecionarNFSe());
        return;
    }
    resolverNFeFacade(*selecionarNFe());
}

// ---- the NFS-e: this screen's steps -------------------------------------------------------

bool TF_eDoc_Nativo::verificaSelecaoEnvioNFSe(const std::string& operacao, db::TQuery&) {
    return verificaSelecaoEnvio(operacao);
}

void TF_eDoc_Nativo::gravarRetornoNFSe(const TRetornoManager& retorno) {
    if (retorno.situacao == "A")
        setarNFeAutorizada(retorno.protocolo, retorno.dataAutorizacao, retorno.situacao, retorno.id_documento);
    else if (retorno.situacao == "G")
        setarNFeDenegada(retorno.id_documento, retorno.protocolo);
    else if (retorno.situacao == "C")
        setarSituacaoNFeCancelada(retorno.protocoloCancelamento, retorno.dataCancelamento, retorno.xmlDestinatario,
                                  retorno.id_documento);
}

void TF_eDoc_Nativo::conectarServidorNFSe() {
    if (ServerURL.empty()) configurarServidorManager();
}

// ---- sending ---------------------------------------------------------------------------------

bool TF_eDoc_Nativo::enviarNFeFacade(db::TQuery& query) {
    if (!verificaSelecaoEnvio("E")) return false;
    // One EPEC batch carries at most 20 events: a larger selection is
    // refused before any NF-e is put in processing.
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    if (forma.codigo == 4 && query.RecordCount() > kMaximoNFeEpec) {
        vcl::MessageDlg("Atenção! Envio em EPEC não permitido, selecione no máximo " + std::to_string(kMaximoNFeEpec) +
                            " NFe´s",
                        vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    TRetornoManager retorno;
    const TPassosDoEnvio passos(*this, TabSheetRomaneio->TabVisible());
    TCapturaCartaoEnvio captura(*this);
    try {
        RichProgresso->Lines.Clear();
        if (TabSheetRomaneio->TabVisible()) {
            SupplierPayPreAutorizacao();
            validarPreAutorizacaoCartao();
        }
        captura.armar(FCapturaNoEnvio);
        enviarLoteNFe(query, retorno);
        if (TabSheetRomaneio->TabVisible()) {
            SupplierPayFaturamento();
            SupplierPayBoletos();
            captura.capturar();
        }
        exibirLog("", kCorPasso);
        processarBoletosAutorizados(query);
        // The selection's current row: the last one after the batch walked it.
        if (query.Active() && !query.IsEmpty()) mostrarValePallet(query.FieldByName("ID_NOTA_FISCAL").AsFloat());
        remarcarSelecao(query);
        // This screen hands the trips to the provider from the loading-list tab only.
        integrarViagensAposEnvio(TabSheetRomaneio->TabVisible());
        if (monitoramentoIntegracaoAtivo(EmpresaAtiva(), {"T"})) integrarMonitoramentoViagens();
    } catch (const rtl::EAbort&) {
        remarcarSelecao(query);
        captura.capturarAposFalha();
    } catch (const std::exception& e) {
        remarcarSelecao(query);
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
        captura.capturarAposFalha();
    }
    return true;
}

void TF_eDoc_Nativo::enviarLoteNFe(db::TQuery& query, TRetornoManager& retorno) {
    // The NF-e this send put in processing go back in typing, as a rejection
    // does, when the batch was refused before it went out (the carrier rule,
    // the TX2, the schema, the signing: nothing reached the service) and
    // when the reception refused it without a receipt. A failure once the
    // batch went out (a refused connection, a lost answer) leaves them in
    // processing, for a resolve to settle. An EPEC send that failed before
    // its answer was read goes back to typing whatever failed: no event of
    // it is known registered, so no NF-e of it may stay issued in
    // contingency.
    TNFeEmProcessamento emProcessamento(*this);
    bool transmitido = false;
    bool epecSemResposta = false;
    try {
        if (TabSheetRomaneio->TabVisible()) {
            bool pendente = false;
            try {
                pendente = VerificaChaveAdquirentePendente(int(v_sequencial_romaneio_selecionado));
            } catch (const std::exception& e) {
                // A check that could not run passed nothing: the batch waits, as for a missing key.
                exibirLog(U_KORVA::MensagemErroPkg(e.what()), kCorFalha);
                return;
            }
            if (pendente) {
                exibirLog(U_KORVA::MensagemErroPkg(
                              "Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por Conta e Ordem "
                              "é necessário informar a Chave de Acesso da Nota de Venda do Adquirente no Fechamento do "
                              "Romaneio e Fechar a Remessa."),
                          kCorFalha);
                return;
            }
        }
        if (TabSheetOrdemCompra->TabVisible()) {
            bool saida = false, entrada = false;
            for (query.First(); !query.Eof(); query.Next()) {
                const double tipo = retornarTipoDocumento(query.FieldByName("ID_NOTA_FISCAL").AsFloat());
                saida = saida || tipo == 1;
                entrada = entrada || tipo == 0;
            }
            if (saida && entrada) {
                vcl::MessageDlg("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!",
                                vcl::mtError, {vcl::mbOK});
                return;
            }
        }

        exibirLog("Montando lote de envio NFe...", kCorPasso);
        TFormaEmissao forma;
        retornarFormaEmissao(forma);
        epecSemResposta = forma.codigo == 4;
        rtl::TStringList lote;
        int quantidade = 0;
        double empresa = 0;
        std::string modelo;
        for (query.First(); !query.Eof(); query.Next()) {
            TNFe nfe;
            nfe.id_nota = int(query.FieldByName("ID_NOTA_FISCAL").AsInteger());
            emProcessamento.entrar(query, nfe, [this](TNFe& n) { gravarFormaEmissaoNFe(n); });
            atualizarDadosNota(query);
            montarTX2NFe(nfe);
            lote.AddStrings(*nfe.NFe);
            exibirLog("NFe " + query.FieldByName("NUMERO_DOCUMENTO").AsString() + " adicionado ao lote.", kCorPasso);
            ++quantidade;
            empresa = query.FieldByName("CODIGO_EMPRESA").AsFloat();
            retornarModeloNota(modelo, nfe.id_nota);
        }

        exibirLog("Enviando Lote...aguardando retorno da SEFAZ", kCorPasso);
        const std::string xml = spdNFe->ConverterLoteParaXml(lote.Text(), edoc::lkTXTDataSet, edoc::pl_009o);
        if (forma.codigo == 4) {
            // EPEC: only the event goes; the NF-e themselves are sent later.
            const std::map<std::string, std::string> assinadas = NFePorChave(spdNFe->AssinarNota(xml));
            // The state's offset goes after the time: the time is that zone's.
            const std::string fuso = retornaFusoHorario(spdNFe->UF);
            const std::string evento = spdNFe->MontarEPEC(
                "1", xml, formatarDataHoraUTC("", edoc::HoraNoFuso(U_KORVA::RetornaDataServidor(), fuso)), fuso);
            transmitido = true;
            const std::string resposta = spdNFe->EnviarEPEC(spdNFe->AssinarEPEC(evento));
            validaException(resposta);
            const std::map<std::string, TRetornoEPEC> eventos = RetornosEPEC(resposta);
            epecSemResposta = false;
            bool registrados = true;
            for (query.First(); !query.Eof(); query.Next()) {
                const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
                const std::string chave = query.FieldByName("CHAVE_ACESSO").AsString();
                auto ev = eventos.find(chave);
                if (ev == eventos.end()) ev = eventos.find("");
                // 136 registered (not yet linked to the NF-e), 135 registered
                // and linked, 573 the duplicate of this key's own event, which
                // the service holds from a send whose answer was lost (the key
                // follows the form, so a new EPEC send repeats it): the NF-e
                // prints before its authorisation, so it keeps its signed XML
                // until its own transmission stores the authorised one.
                const bool duplicado = !chave.empty() && ev->first == chave && ev->second.cStat == "573";
                if (ev->second.cStat == "136" || ev->second.cStat == "135" || duplicado) {
                    const auto nfe = assinadas.find(chave);
                    if (nfe != assinadas.end()) gravarXMLNFe(id, nfe->second);
                    continue;
                }
                // Not registered: nothing to print in contingency, back to typing.
                registrados = false;
                exibirLog("NFe: " + query.FieldByName("NUMERO_DOCUMENTO").AsString() + " : EPEC Código " +
                              ev->second.cStat + "  " + ev->second.xMotivo,
                          kCorFalha);
                voltarNFeParaDigitacao(id);
            }
            if (registrados) exibirLog("Finalizada transmissao EPEC", kCorPasso);
            return;
        }

        const std::string assinado = spdNFe->AssinarNota(xml);
        std::string ambiente = lblAmbiente->Caption();
        if (ambiente.empty()) ambiente = AmbienteServicoNFCe();
        if (ambiente.empty()) ambiente = "P";
        const rtl::TDateTime vigencia =
            RetornaDataVigenciaNotaTecnica("2025.001", modelo, rtl::Copy(ambiente, 1, 1), 1.01, empresa);
        const double hoje = std::floor(U_KORVA::RetornaDataServidor().Value);
        const bool sincrono =
            hoje >= vigencia.Value && quantidade == 1 && vigencia.Value >= rtl::EncodeDate(2025, 1, 1).Value;
        transmitido = true;
        const std::string resposta = sincrono ? spdNFe->EnviarNFSincrono("1", assinado) : spdNFe->EnviarNF("1", assinado);
        const TRetornoManager respostaLote = lerRetornoLote(resposta);
        validaException(resposta);
        exibirLog("Processando retorno...", kCorPasso);

        TConsultaRecibo consulta;
        TRetornoRecibo& recibo = consulta.recibo;
        if (sincrono) {
            recibo.nRec = respostaLote.recibo;
            recibo.cStat = respostaLote.situacao;
            recibo.xMotivo = respostaLote.descricaoSituacao;
            recibo.dhRecbto = respostaLote.dataAutorizacao;
        } else if (!respostaLote.recibo.empty()) {
            std::vector<double> notas;
            for (query.First(); !query.Eof(); query.Next()) notas.push_back(query.FieldByName("ID_NOTA_FISCAL").AsFloat());
            consulta = consultarReciboLote(notas, respostaLote.recibo, quantidade, true);
        } else {
            // A batch refused at reception has no receipt to ask for.
            recibo.xMotivo = respostaLote.situacao + " - " + respostaLote.descricaoSituacao;
        }

        for (query.First(); !query.Eof(); query.Next()) {
            const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
            // A queried receipt stored its number already, unless its answer names another.
            if (!recibo.nRec.empty() && (sincrono || recibo.nRec != respostaLote.recibo)) gravarReciboNFe(id, recibo.nRec);
            const std::string autorizado = xmlAutorizadoNFe(query.FieldByName("CHAVE_ACESSO").AsString());
            if (!autorizado.empty()) gravarXMLNFe(id, autorizado);
        }

        // The single NF-e's answer came with the batch. Authorised, denied or
        // pending there (204: the service already holds it), its status
        // settles it, in whatever mode it was sent, and it is not sent again;
        // only a rejection goes back to typing.
        const std::string letraSincrona =
            sincrono && !respostaLote.chaveAcesso.empty()
                ? converterStatusSituacao(rtl::StrToIntDef(rtl::Trim(respostaLote.situacao), 0))
                : std::string();
        if (sincrono && (respostaLote.situacao == "104" || respostaLote.situacao == "100" || letraSincrona == "A" ||
                         letraSincrona == "P" || letraSincrona == "G")) {
            query.First();
            RichProgresso->Lines.Clear();
            resolverNFeSelecao(query, true);
            habilitaBotoes(true, false);
        } else if (recibo.cStat == "104") {
            for (const TRetornoManager& protocolo : recibo.protNFe) {
                if (protocolo.chaveAcesso.empty() || !query.Locate("CHAVE_ACESSO", rtl::Variant(protocolo.chaveAcesso)))
                    continue;
                const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
                TRetornoManager r;
                if (rtl::Trim(protocolo.situacao) == "204") {
                    // The service holds this key from a send whose answer was
                    // lost: its status settles it, as for a synchronous send.
                    TRetornoManager entrada = consultarNFe(protocolo.chaveAcesso, id);
                    r = resolverNFeConsultada(id, protocolo.chaveAcesso, entrada,
                                              query.FieldByName("ARQUIVO_NFE").AsString());
                } else {
                    tratarRetornoNFe(id, protocolo, r, forma.descricao);
                    atualizarSituacaoNFe(r, true);
                    exibirRetornoDocumento(r, "NFe");
                }
                retorno = r;
            }
        } else {
            exibirReciboPendente(consulta, sincrono ? kCorFalha : kCorPasso);
            // Refused at reception (its schema, its size, the service's
            // state): no receipt, and no NF-e of it was received.
            const std::string& c = respostaLote.situacao;
            if (recibo.nRec.empty() && respostaLote.recibo.empty() && !c.empty() && c != "103" && c != "104" &&
                c != "105")
                emProcessamento.voltarParaDigitacao();
        }

        // The answers went to the database: the mail follows the situations
        // they left, not the rows as they were read before sending.
        query.Close();
        query.Open();
        verificaSelecaoReenviarEmail(query, true);
        gerenciaReenvioemails(query, true);
    } catch (const rtl::EAbort&) {
        if (epecSemResposta || !transmitido) emProcessamento.voltarParaDigitacao();
        throw;
    } catch (const std::exception& e) {
        if (epecSemResposta || !transmitido) emProcessamento.voltarParaDigitacao();
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Nativo::enviarNFe(double id, TRetornoManager& retorno) {
    exibirLog("Envio NFe...", kCorPasso);
    setarNFeEmProcessamento(id);
    TNFe nfe;
    nfe.id_nota = int(id);
    montarTX2NFe(nfe);
    nfe.NFe->Add("ignorarmodo=true");
    exibirLog("Enviando NFe...aguardando retorno da SEFAZ", kCorPasso);
    const std::string assinado = spdNFe->AssinarNota(spdNFe->ConverterLoteParaXml(nfe.NFe->Text(), edoc::lkTXTDataSet,
                                                                                   edoc::pl_009o));
    const std::string resposta = spdNFe->EnviarNF("1", assinado);
    validaException(resposta);
    TRetornoManager lote = lerRetornoLote(resposta);
    exibirLog("Processando retorno...", kCorPasso);
    lote.id_documento = id;
    if (lote.situacao != "103") {
        exibirRetornoDocumento(lote, "NFe");
        retorno = lote;
        return;
    }
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    const TConsultaRecibo consulta = consultarReciboLote({id}, lote.recibo, 1, false);
    const TRetornoRecibo& recibo = consulta.recibo;
    if (recibo.cStat != "104") {
        // Not processed yet, refused as a batch or not read: the NF-e stays
        // in processing for a later resolve.
        exibirReciboPendente(consulta, kCorPasso);
        return;
    }
    for (TRetornoManager protocolo : recibo.protNFe) {
        // Only this NF-e's own protocol settles it.
        if (!edoc::ChaveConfere(protocolo.chaveAcesso, nfe.chave_acesso)) continue;
        if (!recibo.nRec.empty() && recibo.nRec != lote.recibo) gravarReciboNFe(id, recibo.nRec);
        // This NF-e's own file: a key the answer names does not choose it.
        const std::string autorizado = xmlAutorizadoNFe(nfe.chave_acesso);
        if (!autorizado.empty()) {
            gravarXMLNFe(id, autorizado);
            protocolo.XML.SetText(autorizado);
        }
        TRetornoManager r;
        tratarRetornoNFe(id, protocolo, r, forma.descricao);
        atualizarSituacaoNFe(r, true);
        exibirRetornoDocumento(r, "NFe");
        retorno = r;
    }
}

TF_eDoc_Nativo::TConsultaRecibo TF_eDoc_Nativo::consultarReciboLote(const std::vector<double>& notas,
                                                                    const std::string& numero, int quantidade,
                                                                    bool aguardar) {
    // The receipt number goes to the NF-e before the receipt is asked for:
    // if that query never answers, the resolve still finds them by it.
    for (double id : notas) gravarReciboNFe(id, numero);
    TConsultaRecibo c;
    auto consulta = [&] {
        try {
            c.recibo = lerRetornoRecibo(spdNFe->ConsultarRecibo(numero), quantidade);
            c.falha.clear();
        } catch (const std::exception& e) {
            c.falha = e.what();
        }
    };
    if (aguardar) Espera(FEsperaPrimeiraConsulta);
    consulta();
    if (aguardar)
        for (int tentativa = 0; c.recibo.cStat != "104" && tentativa < FNumeroTentativas; ++tentativa) {
            Espera(FIntervaloConsultaSefaz);
            consulta();
        }
    return c;
}

void TF_eDoc_Nativo::exibirReciboPendente(const TConsultaRecibo& consulta, vcl::TColor cor) {
    // A receipt that could not be read says why, in red; its NF-e stay in
    // processing with their receipt number for the resolve.
    if (!consulta.falha.empty()) exibirLog(consulta.falha, kCorFalha);
    if (consulta.falha.empty() || !consulta.recibo.xMotivo.empty()) exibirLog(consulta.recibo.xMotivo, cor);
}

std::string TF_eDoc_Nativo::xmlAutorizadoNFe(const std::string& chave) {
    return ArquivoDaChave(spdNFe->DiretorioXmlDestinatario, chave, "-nfe.xml");
}

std::string TF_eDoc_Nativo::ArquivoDaChave(const std::string& pasta, const std::string& chave, const char* sufixo) {
    if (rtl::Trim(chave).empty() || rtl::Trim(pasta).empty()) return {};
    const std::string arquivo = rtl::IncludeTrailingPathDelimiter(pasta) + chave + sufixo;
    return rtl::FileExists(arquivo) ? rtl::ReadFileText(arquivo) : std::string();
}

bool TF_eDoc_Nativo::DocumentoDesconhecido(const TRetornoManager& consulta) {
    return consulta.situacao == "D" && rtl::Trim(consulta.codigoRetorno) == kDocumentoDesconhecido;
}

bool TF_eDoc_Nativo::NuncaAutorizado(const TRetornoManager& consulta) {
    return DocumentoDesconhecido(consulta) ||
           (consulta.situacao == "D" && rtl::Trim(consulta.codigoRetorno) == kChaveRecusada);
}

bool TF_eDoc_Nativo::ContingenciaRecusada(const TRetornoManager& retorno, const std::string& chave, char forma) {
    const std::string codigo = rtl::Trim(retorno.codigoRetorno);
    return retorno.situacao == "D" && rtl::StrToIntDef(codigo, 0) >= 200 && codigo != kDuplicidadeOutraChave &&
           ChaveDaForma(chave, forma);
}

bool TF_eDoc_Nativo::AssinadoSemAutorizacao(const std::string& chave, char forma, const std::string& guardado,
                                            const char* protocolo) {
    return ChaveDaForma(chave, forma) && guardado.find("<Signature") != std::string::npos &&
           guardado.find(protocolo) == std::string::npos;
}

void TF_eDoc_Nativo::gravarXmlAutorizadoFaltante(const std::string& guardado, const char* protocolo,
                                                 const std::string& pasta, const std::string& chave,
                                                 const char* sufixo,
                                                 const std::function<void(const std::string&)>& gravar) {
    if (guardado.find(protocolo) != std::string::npos) return;
    // Only a file that holds the protocol replaces what is stored: a key the
    // service neither authorised nor denied leaves none, or the document as
    // it was sent.
    const std::string autorizado = ArquivoDaChave(pasta, chave, sufixo);
    if (autorizado.find(protocolo) != std::string::npos) gravar(autorizado);
}

void TF_eDoc_Nativo::gravarXmlAutorizadoFaltanteNFe(double id, const std::string& chave, const std::string& guardado) {
    gravarXmlAutorizadoFaltante(guardado, "<protNFe", spdNFe->DiretorioXmlDestinatario, chave, "-nfe.xml",
                                [&](const std::string& xml) { gravarXMLNFe(id, xml); });
}

// ---- answers ---------------------------------------------------------------------------------

void TF_eDoc_Nativo::tratarRetornoNFe(double id, const TRetornoManager& protocolo, TRetornoManager& retorno,
                                      const std::string& modo) {
    try {
        const std::string d = rtl::UpperCase(protocolo.descricaoSituacao);
        bool contingencia = false;
        if (modo == "FS-DA") contingencia = ContemTodos(d, {"REGISTRADA", "999"});
        else if (modo == "CONTINGENCIA") contingencia = ContemTodos(d, {"REGISTRADA"});
        else if (modo == "DPEC") contingencia = ContemTodos(d, {"DPEC", "124", "RECEBIDO"});
        else if (modo == "EPEC")
            contingencia = ContemTodos(d, {"EPEC", "124"}) &&
                           (d.find("RECEBIDO") != std::string::npos || d.find("ENVIAD") != std::string::npos);

        TRetornoManager normalizado;
        montarRetornoNFe(protocolo, normalizado, id);
        retorno = TRetornoManager();
        retorno.id_documento = id;
        retorno.protocolo = normalizado.protocolo;
        retorno.chaveAcesso = normalizado.chaveAcesso;
        retorno.digitoChaveAcesso = normalizado.digitoChaveAcesso;
        retorno.codigoRetorno = normalizado.codigoRetorno;
        retorno.descricaoRetorno = normalizado.descricaoRetorno;
        retorno.situacao = normalizado.situacao;
        retorno.descricaoSituacao = normalizado.descricaoSituacao;
        retorno.eMailEnviado = normalizado.eMailEnviado;
        retorno.destinatariosEmail = normalizado.destinatariosEmail;
        retorno.descricaoFormaEmissao = normalizado.descricaoFormaEmissao;
        retorno.dataCancelamento = normalizado.dataCancelamento;
        retorno.dataAutorizacao = normalizado.dataAutorizacao;
        retorno.numero_documento = normalizado.numero_documento;
        retorno.serie_documento = normalizado.serie_documento;
        retorno.xmlDestinatario = normalizado.xmlDestinatario;
        if (contingencia) {
            const bool fsda = modo == "FS-DA" || modo == "CONTINGENCIA";
            retorno.codigoRetorno = fsda ? "999" : "124";
            retorno.situacao = "P";
            retorno.descricaoSituacao = "Processamento";
            retorno.descricaoRetorno =
                modo == "CONTINGENCIA" ? std::string("MDFe emitido em Contingência") : "NFe emitida em Contingência " + modo;
            retorno.descricaoFormaEmissao = modo;
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r\n") +
                             e.what());
    }
}

void TF_eDoc_Nativo::montarRetornoNFe(const TRetornoManager& entrada, TRetornoManager& retorno, double id) {
    try {
        retorno.id_documento = id;
        retorno.chaveAcesso = entrada.chaveAcesso;
        const std::string& k = retorno.chaveAcesso;
        retorno.digitoChaveAcesso = k.empty() ? std::string() : rtl::Copy(k, rtl::Length(k), 1);
        retorno.numero_documento = rtl::Copy(k, 26, 9);
        retorno.serie_documento = rtl::Copy(k, 23, 3);
        retorno.formaEmissao = rtl::Copy(k, 35, 1);
        retorno.modeloDocumento = rtl::Copy(k, 21, 2);
        retorno.EPEC = retorno.modeloDocumento == "55" &&
                       (entrada.descricaoSituacao.find(" EPEC ") != std::string::npos || retorno.formaEmissao == "4");
        retorno.codigoRetorno = entrada.situacao;
        retorno.descricaoRetorno = entrada.descricaoSituacao;
        retorno.dataAutorizacao = entrada.dataAutorizacao;
        retorno.dataCancelamento = entrada.dataCancelamento;
        retorno.dataEncerramento = entrada.dataEncerramento;
        retorno.protocolo = entrada.protocolo;
        retorno.protocoloCancelamento = entrada.protocoloCancelamento;
        retorno.protocoloEncerramento = entrada.protocoloEncerramento;
        retorno.situacao = converterStatusSituacao(rtl::StrToInt(rtl::Trim(entrada.situacao)));
        retorno.xmlDestinatario = entrada.XML.Text();
        if (!retorno.situacao.empty()) retorno.descricaoSituacao = descricaoSituacaoNFe(retorno.situacao);
    } catch (const std::exception& e) {
        throw rtl::Exception(
            std::string("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r\n") + e.what());
    }
}

void TF_eDoc_Nativo::atualizarSituacaoNFe(const TRetornoManager& retorno, bool reenviar) {
    const std::string& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == "A") {
        setarNFeAutorizada(retorno.protocolo, retorno.dataAutorizacao, s, id);
    } else if (s == "G") {
        setarNFeDenegada(id, retorno.protocolo);
    } else if (s == "C") {
        setarSituacaoNFeCancelada(retorno.protocoloCancelamento, retorno.dataCancelamento, retorno.xmlDestinatario, id);
    } else if (s == "P") {
        setarNFeEmProcessamento(id);
        validarRegraTransportadora(id);
        if (retorno.EPEC && reenviar) {
            TRetornoManager r;
            enviarNFe(id, r);
        }
    } else if (s == "D") {
        // Registered in EPEC (this answer comes from the NF-e's own
        // transmission, never from the EPEC send): the event, and the DANFE
        // that went with the goods, name this key, which only this NF-e may
        // settle. It stays in processing with its form, key and reason; the
        // caller shows the rejection.
        if (formaEmissaoGravada(id) != 4) voltarNFeParaDigitacao(id);
    }
}

std::string TF_eDoc_Nativo::descricaoSituacaoNFe(const std::string& situacao) {
    return U_eDoc_Comum::DescricaoSituacaoNFe(situacao);
}

// ---- resolve ---------------------------------------------------------------------------------

void TF_eDoc_Nativo::resolverNFeFacade(db::TQuery& query) {
    RichProgresso->Lines.Clear();
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    if (forma.codigo != 1) {
        vcl::MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    resolverNFeSelecao(query, false);
}

void TF_eDoc_Nativo::resolverNFeSelecao(db::TQuery& query, bool recemEnviadas) {
    bool porRecibo = false;
    try {
        porRecibo = resolverReciboNFe(query);
    } catch (const std::exception&) {
        // The NF-e are then resolved one by one.
    }
    if (!porRecibo) {
        // The NF-e just sent were put in processing by the send itself.
        if (!recemEnviadas && !verificaSelecaoEnvio("R")) return;
        try {
            for (; !query.Eof(); query.Next()) {
                const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
                const std::string chave = query.FieldByName("CHAVE_ACESSO").AsString();
                if (!rtl::Trim(chave).empty()) {
                    // Registered in EPEC: the NF-e itself is transmitted now,
                    // once; the answer to that send settles it. One with a
                    // receipt was sent before: it is asked for by its key
                    // first and sent only when the service does not know it,
                    // since sent again it would only be answered as a
                    // duplicate.
                    const bool epec = !recemEnviadas && query.FieldByName("FORMA_EMISSAO").AsInteger() == 4;
                    bool enviar = epec && rtl::Trim(query.FieldByName("NUMERO_RECIBO").AsString()).empty();
                    if (!enviar) {
                        TRetornoManager entrada = consultarNFe(chave, id);
                        enviar = epec && DocumentoDesconhecido(entrada);
                        if (!enviar) resolverNFeConsultada(id, chave, entrada, query.FieldByName("ARQUIVO_NFE").AsString());
                    }
                    if (enviar) {
                        const bool aberta = Q_NFe->Active();
                        Q_NFe->Close();
                        Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(id);
                        Q_NFe->Open();
                        TRetornoManager r;
                        {
                            // This resolve's own steps below take it with the others.
                            const TPassosDoEnvio passos(*this, true);
                            enviarLoteNFe(*Q_NFe, r);
                        }
                        if (!aberta) Q_NFe->Close();
                    }
                } else {
                    exibirLog("Resolvendo NFe...", kCorPasso);
                    setarNFeEmDigitacao(id);
                    exibirLog("NFe Resolvida!!", kCorPasso);
                }
                exibirLog("", kCorPasso);
            }
        } catch (const std::exception& e) {
            remarcarSelecao(query);
            exibirLog(e.what(), kCorFalha);
        }
    }
    remarcarSelecao(query);
    auto registrando = [this](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorFalha);
        }
    };
    if (!FCapturaNoEnvio)
        registrando([this] {
            SupplierPayFaturamento();
            SupplierPayBoletos();
        });
    if (!FBoletosNoEnvio) registrando([&] { processarBoletosAutorizados(query); });
    // Logs its own failures per invoice.
    if (!FCapturaNoEnvio) capturarTransacoesCartao();
    // Each one is asked; only a cancelled invoice Supplier Pay still bills is sent.
    if (query.Active())
        for (query.First(); !query.Eof(); query.Next())
            registrando([&] { SupplierPayCancelamento(query.FieldByName("ID_NOTA_FISCAL").AsFloat()); });
}

TRetornoManager TF_eDoc_Nativo::resolverNFeConsultada(double id, const std::string& chave, TRetornoManager& entrada,
                                                      const std::string& guardado) {
    TRetornoManager r;
    resolverNFe(id, chave, r, entrada, true);
    gravarXmlAutorizadoFaltanteNFe(id, chave, guardado);
    return r;
}

bool TF_eDoc_Nativo::resolverReciboNFe(db::TQuery& query) {
    if (!query.Active() || query.IsEmpty() || query.Eof()) return false;
    const std::string numero = query.FieldByName("NUMERO_RECIBO").AsString();
    if (rtl::Trim(numero).empty() || query.FieldByName("SITUACAO").AsString() != "P") return false;
    auto lote = NovaConsulta({"SELECT count(1)over() qtde_nfe, numero_recibo, chave_acesso, id_nota_fiscal,",
                              "       situacao, arquivo_nfe, numero_documento, numero_protocolo",
                              "  FROM KORVA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO"});
    lote->ParamByName("P_RECIBO").SetAsString(numero);
    lote->Open();
    const int quantidade = lote->IsEmpty() ? 0 : int(lote->FieldByName("QTDE_NFE").AsInteger());
    if (quantidade <= 1) return false;
    const TRetornoRecibo recibo = lerRetornoRecibo(spdNFe->ConsultarRecibo(numero), quantidade);
    if (recibo.cStat != "104") return false;
    if (vcl::MessageDlg("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return false;
    for (const TRetornoManager& protocolo : recibo.protNFe) {
        if (!lote->Locate("CHAVE_ACESSO", rtl::Variant(protocolo.chaveAcesso)) ||
            lote->FieldByName("SITUACAO").AsString() != "P")
            continue;
        const double id = lote->FieldByName("ID_NOTA_FISCAL").AsFloat();
        TRetornoManager entrada, r;
        // One authorised before is in processing for a later event (its
        // cancellation): the receipt holds only the authorisation, its
        // status query what it is now.
        const bool consultada = !rtl::Trim(lote->FieldByName("NUMERO_PROTOCOLO").AsString()).empty();
        if (consultada) {
            entrada = consultarNFe(protocolo.chaveAcesso, id);
        } else {
            montarRetornoNFe(protocolo, entrada, id);
        }
        resolverNFe(id, protocolo.chaveAcesso, r, entrada, consultada);
        gravarXmlAutorizadoFaltanteNFe(id, protocolo.chaveAcesso, lote->FieldByName("ARQUIVO_NFE").AsString());
    }
    return true;
}

TRetornoManager TF_eDoc_Nativo::consultarNFe(const std::string& chave, double id) {
    exibirLog("Consultando NFe ...", kCorPasso);
    TRetornoManager entrada;
    consultarSituacaoNFe(chave, entrada, id);
    return entrada;
}

void TF_eDoc_Nativo::consultarSituacaoNFe(const std::string& chave, TRetornoManager& retorno, double id) {
    LeConsultaSituacao(spdNFe->ConsultarNF(chave), chave, "chNFe", retorno, id);
}

void TF_eDoc_Nativo::LeConsultaSituacao(const std::string& resposta, const std::string& chave, const char* tagChave,
                                        TRetornoManager& retorno, double id) {
    TRetornoManager lido;
    try {
        lido = lerRetornoCancelamento(resposta);
    } catch (const std::exception&) {
        // An answer the parser cannot read: its tags by text. Without a
        // status the record stays empty and the conversion below reports it.
        lido = TRetornoManager();
        if (resposta.find("cStat") != std::string::npos) {
            auto tag = [&resposta](const char* nome) {
                return extrairTextoEntre(resposta, std::string("<") + nome, std::string("</") + nome);
            };
            lido.situacao = tag("cStat");
            lido.protocolo = tag("nProt");
            lido.chaveAcesso = tag(tagChave);
            lido.descricaoSituacao = tag("xMotivo");
            lido.XML.SetText(resposta);
        }
    }
    if (rtl::Trim(lido.chaveAcesso).empty()) lido.chaveAcesso = chave;
    // An answer about another document must not settle the one asked about.
    else if (rtl::Trim(lido.chaveAcesso) != rtl::Trim(chave))
        throw rtl::Exception("A resposta da SEFAZ é da chave " + lido.chaveAcesso + " e não da chave consultada " +
                             rtl::Trim(chave) + ". Nada foi gravado.");
    montarRetornoNFe(lido, retorno, id);
}

void TF_eDoc_Nativo::resolverNFe(double id, const std::string&, TRetornoManager& retorno, TRetornoManager& entrada,
                                 bool consultada) {
    try {
        TRetornoManager r = entrada;
        const std::string s = rtl::UpperCase(rtl::Trim(entrada.situacao));
        if (s.empty() || s == "P" || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
            // Still in processing at the tax service: the NF-e stays as it is.
            exibirLog("Setando parâmetros ...", kCorPasso);
            exibirLog("Resolvendo NFe...", kCorPasso);
        }
        r.id_documento = id;
        exibirLog("Processando retorno...", kCorPasso);
        // The NF-e's own rejection in a receipt sends it back to typing; of a
        // status query, only a key the service does not know or refuses as
        // one it never authorised. The answer is shown either way, a
        // rejection in red.
        if (!consultada || r.situacao != "D" || NuncaAutorizado(r)) atualizarSituacaoNFe(r, true);
        exibirRetornoDocumento(r, "NFe");
        retorno = r;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

// ---- writers ---------------------------------------------------------------------------------

void TF_eDoc_Nativo::setarNFeAutorizada(const std::string& protocolo, const std::string& data,
                                        const std::string& situacao, double id) {
    if (situacao != "A") return;
    GravaNFe({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A',",
              "         DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO",
              "   WHERE ID_NOTA_FISCAL = :ID_NOTA;", "  COMMIT;", "END;"},
             id, "Problemas ao setar a NFe para Autorizada", [&](db::TQuery& q) {
                 q.ParamByName("DATA").SetAsString(data);
                 q.ParamByName("PROTOCOLO").SetAsString(protocolo);
             });
}

void TF_eDoc_Nativo::gravarReciboNFe(double id, const std::string& recibo) {
    GravaNFe({U_EDOC_REPLICACAO(
                  "    UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :RECIBO WHERE ID_NOTA_FISCAL = :ID_NOTA;"),
              "END;"},
             id, "Problemas ao setar o recibo na NFe! ",
             [&](db::TQuery& q) { q.ParamByName("RECIBO").SetAsString(recibo); });
}

void TF_eDoc_Nativo::gravarXMLNFe(double id, const std::string& xml) {
    if (xml.empty()) return;
    GravaNFe({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :ARQUIVO WHERE ID_NOTA_FISCAL = :ID_NOTA;",
              "  COMMIT;", "END;"},
             id, "Problemas ao setar o XML na NFe!", [&](db::TQuery& q) { q.ParamByName("ARQUIVO").SetAsMemo(xml); });
}

