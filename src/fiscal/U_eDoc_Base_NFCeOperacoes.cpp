// The operations on a point-of-sale coupon's document that both manager
// screens offer their holder beside the sending: one body here, each screen
// keeping its own public names and argument order.
// Coupon SQL runs on the coupon connection.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

// Carries out what an operator can do to a coupon's document besides sending it: status, consult,
// cancel, void a number range, print, e-mail, recover the XML. Public methods write progress to
// the tape through RegistrarLogNFCe, build a request for the manager server with Get or Post, and
// pass the reply to shared checking and parsing routines. setarParametrosEDocNFCe comes first,
// because it sets the server address and opens the settings that parametroNFCe later reads.
// Cancellation is the one operation that also changes the coupon row, so it runs inside a
// transaction on the coupon connection.
void TF_eDoc_Base::CriaConsultasNFCeOperacoes() {
    Q_Cancelamento_NFCe = ConsultaDaTela(
        "Q_Cancelamento_NFCe",
        {"SELECT C.CANCELAMENTO_DATA, C.SITUACAO, C.CANCELAMENTO_MOTIVO, C.NUMERO_CUPOM, C.DATA_EMISSAO,",
         "       C.CHAVE_ACESSO, C.ID_CUPOM", "  FROM KORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :P_ID_CUPOM"});
}

// Loads the single coupon row that CancelarNFCe reads its situation and key from. The query object
// is kept between calls, so it is closed and reopened each time to show the row as it stands now.
void TF_eDoc_Base::abrirCancelamentoNFCe(double idCupom) {
    db::TQuery& q = *Q_Cancelamento_NFCe;
    // Must come before the database name and parameter change: an open dataset cannot be moved to
    // another database, and Open on an active query would keep the earlier coupon's row.
    q.Close();
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
}

// Tells whether the coupon's register was closed at or after the moment the coupon was created.
// For a coupon created at 10:00, a closing of the same SEQUENCIAL_PDV at 18:00 counts and one at
// 09:00 does not. An unknown coupon joins to nothing, counts 0 and gives false.
bool TF_eDoc_Base::existeFechamentoCaixa(double idCupom) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("SELECT COUNT(*) FECHAMENTO");
    q.SQL().Add("  FROM KORVA_PDV.FECHAMENTO F, KORVA_PDV.CUPOM C");
    q.SQL().Add(" WHERE C.ID_CUPOM = :ID_CUPOM");
    q.SQL().Add("   AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV");
    q.SQL().Add("   AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA");
    q.ParamByName("ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
    return q.FieldByName("FECHAMENTO").AsInteger() > 0;
}

// ---- the fita ---------------------------------------------------------------------------------------

namespace {

const std::string kTracosCupom(40, '-');

// "nfce" or "nfe" in the request paths, TspdNFCe or TspdNFe as the view.
std::string CaminhoTipo(TTipoEnvioNFCe TipoEnvio) { return TipoEnvio == teNFCE ? "nfce" : "nfe"; }
std::string VisaoTipo(TTipoEnvioNFCe TipoEnvio) { return TipoEnvio == teNFCE ? "TspdNFCe" : "TspdNFe"; }

}  // namespace

// Sets the attributes for text written next, so it has to be called before the RegistrarLogNFCe
// line it should colour. A null tape is accepted, since callers may work without one.
void TF_eDoc_Base::corFitaNFCe(vcl::TRxDBRichEdit* mmFita, vcl::TColor cor, bool negrito) {
    if (!mmFita) return;
    mmFita->SelAttributes.Color = cor;
    // The whole style set is replaced, so passing false also clears the bold left by an earlier
    // result line.
    mmFita->SelAttributes.Style = negrito ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

// ---- settings ---------------------------------------------------------------------------------------

void TF_eDoc_Base::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                           TOrigemEnvio_Log Origem_Envio_log) {
    // Stored before the settings are read, so the connection type changes even when no settings
    // row is found or a check below throws.
    FtipoConexao = tipoConexao;
    // The two connection types read their settings from different queries; q stands for the chosen
    // one, so the checks and assignments below serve both.
    db::TQuery& q = tipoConexao == tcDBE ? *Q_Parametros_NFCe_DBE : *Q_Parametros;
    if (tipoConexao == tcDBE) {
        abrirParametrosNFCe(empresa, Sequencial_PDV);
    } else {
        q.Close();
        q.ParamByName("codigo_empresa").SetAsInteger(empresa);
        q.Open();
    }
    // A company without a settings row is not an error here: the server address, delimiter and
    // origin keep whatever values they had.
    if (q.IsEmpty()) return;
    static const std::pair<const char*, const char*> exigidos[] = {
        {"EDOC_HOST", "Atenção! Host não configurado!"},
        {"EDOC_PORTA", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // Trim makes a value of blanks count as missing. The first gap in table order decides the
    // message: with port and password both empty, only the port is reported. The client is
    // configured after the loop, so a failed check leaves the previous address in place.
    for (const auto& [campo, mensagem] : exigidos)
        if (rtl::Trim(q.FieldByName(campo).AsString()).empty()) throw rtl::Exception(mensagem);
    // The cookie carries the password: it stays in the request header only.
    ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, q, q.FieldByName("CNPJ").AsString());
    delimitador = q.FieldByName("EDOC_DELIMITADOR").AsString();
    fOrigemEnvioNota = Origem_Envio_log;
}

// Reads the point-of-sale settings query only, never Q_Parametros. A closed or empty query gives
// an empty string instead of an error, so request fields built from it go out blank unless that
// query was opened beforehand.
std::string TF_eDoc_Base::parametroNFCe(const char* campo) {
    db::TQuery& q = *Q_Parametros_NFCe_DBE;
    return q.Active() && !q.IsEmpty() ? q.FieldByName(campo).AsString() : std::string();
}

// ---- service status ---------------------------------------------------------------------------------

TStatusNFCe TF_eDoc_Base::ConsultarStatusNFCe(vcl::TRxDBRichEdit* mmFita) {
    // Failures of different kinds leave as rtl::Exception with the same text, so callers have one
    // type to handle.
    try {
        RegistrarLogNFCe("Consultando Status do Serviço...", mmFita, 0);
        const std::string resposta = Get("/ManagerAPIWeb/nfce/status");
        // The reply is interpreted before it is logged; if that throws, the tape shows the opening
        // line but not the reply.
        TStatusNFCe status = ValidarStatusNFCe(resposta);
        RegistrarLogNFCe("   " + resposta, mmFita, 0);
        return status;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

TStatusNFCe TF_eDoc_Base::ConsultarStatusNFe(vcl::TRxDBRichEdit* mmFita) {
    try {
        RegistrarLogNFCe("Consultando Status do Serviço...", nullptr, 0);
        const std::string resposta = Get("/ManagerAPIWeb/nfe/status");
        TStatusNFCe status;
        // A reply about an expired certificate skips both the general error check and the parsing,
        // so it reaches the log below as text instead of ending in an exception from
        // validaException.
        if (!verificarCertificadoVencido(resposta)) {
            validaException(resposta);
            status = ValidarStatusNFeParametros(resposta);
        }
        RegistrarLogNFCe("   " + resposta, mmFita, 0);
        return status;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- consult ----------------------------------------------------------------------------------------

U_KORVA::TRetornoManager TF_eDoc_Base::ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso,
                                                     vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    RegistrarLogNFCe(kTracosCupom, mmFita, id_Cupom);
    RegistrarLogNFCe("Consultando NFCe...", mmFita, id_Cupom);
    RegistrarLogNFCe("   Aguardando retorno da SEFAZ...", mmFita, id_Cupom);
    U_KORVA::TRetornoManager retorno;
    consultarNFCeManager(chave_Acesso, TipoEnvio, retorno, id_Cupom);
    RegistrarLogNFCe("   " + retorno.descricaoRetorno, mmFita, id_Cupom);
    RegistrarLogNFCe("Término da Consulta.", mmFita, id_Cupom);
    RegistrarLogNFCe(kTracosCupom, mmFita, id_Cupom);
    return retorno;
}

// ---- cancellation -----------------------------------------------------------------------------------

void TF_eDoc_Base::cancelarNFCeManager(const std::string& chave, const std::string& justificativa,
                                       U_KORVA::TRetornoManager& retorno, TTipoEnvioNFCe TipoEnvio, double idCupom) {
    rtl::TStringList campos;
    // The justification goes encoded, so that none of its characters can
    // add a field of its own to the request.
    campos.Add("ChaveNota=" + chave + "&Justificativa=" + U_KORVA::CodificaURL(justificativa));
    campos.Add("CNPJ=" + parametroNFCe("CNPJ"));
    campos.Add("Grupo=" + parametroNFCe("EDOC_GRUPO"));
    const std::string resposta = Post("/ManagerAPIWeb/" + CaminhoTipo(TipoEnvio) + "/cancela", campos);
    // Checked before parsing, so an error reply throws and leaves the caller's retorno untouched.
    validaException(resposta);
    retorno = lerRetornoCancelamentoNFCe(resposta);
    // Set after the assignment above, which replaces the whole structure and would wipe an id
    // stored earlier.
    retorno.id_documento = idCupom;
}

// Stores the protocol number on the coupon row. Call it only once the cancellation is confirmed,
// as CancelarNFCe does after reading situation "C".
void TF_eDoc_Base::gravarProtocoloCancelamentoCupom(const std::string& chave, const std::string& protocolo,
                                                    double idCupom) {
    try {
        db::TQuery q;
        q.SetDatabaseName(ConexaoCupom().DatabaseName());
        q.SQL().Add("BEGIN");
        q.SQL().Add(
            "  UPDATE KORVA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = "
            ":PROTOCOLO WHERE ID_CUPOM = :P_ID_CUPOM;");
        // The block commits on its own, so work still pending in the same database session becomes
        // permanent here and a later rollback cannot take it back.
        q.SQL().Add("  COMMIT;");
        q.SQL().Add("END;");
        q.ParamByName("PROTOCOLO").SetAsString(protocolo);
        q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Ocorreu o seguinte erro ao atualizar no "
                                         "banco de dados o XML de cancelamento: ") +
                             e.what());
    }
}

// Cancels in a fixed order: check the situation, open the transaction, refuse if the register is
// closed, write the cancellation, ask the server, then consult to learn the real outcome. The last
// step decides between commit and rollback. A refusal by the server returns normally with a line
// on the tape, while an exception ends in rtl::Abort.
void TF_eDoc_Base::CancelarNFCe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                                vcl::TRxDBRichEdit* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
    const std::string tipo = palavraDocumentoCupom(TipoEnvio);
    RegistrarLogNFCe(kTracosCupom, mmFita, id_Cupom);
    RegistrarLogNFCe("Cancelando " + tipo + "...", mmFita, id_Cupom);
    // Shared ending of the three ways out. The colour goes back to the normal step colour first,
    // so the closing dashes and later lines do not inherit the bold success or failure colour.
    auto encerrar = [&] {
        corFitaNFCe(mmFita, U_eDoc_Comum::kCorPasso, false);
        RegistrarLogNFCe(kTracosCupom, mmFita, id_Cupom);
    };
    abrirCancelamentoNFCe(id_Cupom);
    // Only situation "A" goes on. This is tested before the transaction starts, so leaving here
    // has nothing to undo.
    if (Q_Cancelamento_NFCe->FieldByName("SITUACAO").AsString() != "A") {
        vcl::MessageDlg(
            "Atenção! Somente é permitido cancelar uma nota fiscal de "
            "consumidor eletrônica na situação "
            "\"Autorizada\"!",
            vcl::mtWarning, {vcl::mbOK});
        encerrar();
        return;
    }
    // The key sent to the server is the one stored on the coupon row just opened, which ties the
    // request to the same coupon whose situation was checked.
    const std::string chave = Q_Cancelamento_NFCe->FieldByName("CHAVE_ACESSO").AsString();
    // The coupon's cancellation and the server's answer stand or fall
    // together: a refusal or an error leaves the coupon authorised.
    db::TDatabase& banco = ConexaoCupom();
    // A transaction already open on the coupon connection is joined rather than nested; the Commit
    // or Rollback below then ends that one, with whatever else it holds.
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        // Thrown inside the try on purpose of flow: the handler below shows the message, rolls
        // back, writes it to the tape and aborts, the same route as a server error.
        if (existeFechamentoCaixa(id_Cupom)) throw rtl::Exception("Fechamento de caixa já realizado.");
        // Written before the server is asked, so a database failure stops the operation while the
        // document is still authorised there.
        gravarCancelamentoCupom(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", fDataServidor()), Justificativa,
                                UserName, id_Cupom);
        U_KORVA::TRetornoManager retorno;
        cancelarNFCeManager(chave, Justificativa, retorno, TipoEnvio, id_Cupom);
        // Copied now because the consult below passes the same retorno to be filled again; the
        // refusal line must show the answer to the cancellation, not the consult's description.
        const std::string resposta = retorno.descricaoRetorno;
        // The consult's situation replaces the one read from the cancellation reply. For TeCFE
        // there is no consult, so the cancellation reply alone decides.
        if (TipoEnvio != TeCFE) consultarNFCeManager(chave, TipoEnvio, retorno, id_Cupom);
        if (retorno.situacao == "C") {
            gravarProtocoloCancelamentoCupom(chave, retorno.protocoloCancelamento, id_Cupom);
            corFitaNFCe(mmFita, U_eDoc_Comum::kCorSucesso, true);
            RegistrarLogNFCe("   Evento Registrado e Vinculado a " + tipo + "!", mmFita, id_Cupom);
            // InTransaction is asked again before each Commit or Rollback, because steps in
            // between may already have ended the transaction.
            if (banco.InTransaction()) banco.Commit();
        } else {
            corFitaNFCe(mmFita, U_eDoc_Comum::kCorFalha, true);
            RegistrarLogNFCe("   " + resposta, mmFita, id_Cupom);
            if (banco.InTransaction()) banco.Rollback();
        }
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        vcl::MessageDlg("Ocorreu um erro durante o cancelamento do Cupom! " + mensagem, vcl::mtError, {vcl::mbOK});
        if (banco.InTransaction()) banco.Rollback();
        corFitaNFCe(mmFita, U_eDoc_Comum::kCorFalha, true);
        RegistrarLogNFCe("   " + mensagem, mmFita, id_Cupom);
        // Has to run before the abort, which does not return, so the ending at the bottom of the
        // method is not reached on this path.
        encerrar();
        rtl::Abort();
    }
    encerrar();
}

// ---- voiding ----------------------------------------------------------------------------------------

void TF_eDoc_Base::inutilizarNFCeManager(const std::string& serie, const std::string& inicial, std::string& resposta,
                                         TTipoEnvioNFCe TipoEnvio, const std::string& motivo,
                                         const std::string& final) {
    rtl::TStringList campos;
    // The year comes from the server's date, not the workstation's clock, in two digits: 2024 is
    // sent as "24".
    campos.Add("Ano=" + rtl::FormatDateTime("yy", ServerDate()));
    campos.Add("Serie=" + serie);
    campos.Add("NFIni=" + inicial);
    campos.Add("NFFin=" + final);
    campos.Add("CNPJ=" + parametroNFCe("CNPJ"));
    // Encoded for the same reason as the cancellation's justification.
    campos.Add("Justificativa=" + U_KORVA::CodificaURL(motivo));
    resposta = Post("/ManagerAPIWeb/" + CaminhoTipo(TipoEnvio) + "/inutiliza", campos);
}

U_KORVA::TRetornoManager TF_eDoc_Base::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                                      const std::string& NotaFin, const std::string& motivo,
                                                      bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio) {
    U_KORVA::TRetornoManager retorno;
    std::string resposta;
    inutilizarNFCeManager(Serie, NotaIni, resposta, TipoEnvio, motivo, NotaFin);
    lerRetornoInutilizacaoNFCe(resposta, retorno);
    retorno.retorno_completo = resposta;
    // With MostrarExcecao false a refusal does not throw at this point; the caller has to read it
    // from the returned structure, which also holds the complete reply.
    if (MostrarExcecao) validarRetornoInutilizacaoNFCe(resposta);
    return retorno;
}

// ---- printing ---------------------------------------------------------------------------------------

namespace {

// The PDF at the address, kept as the key's file; a failed download is not
// reported, as the workstation's URL download does not.
std::string BaixaPdf(const std::string& endereco, const std::string& arquivo) {
    try {
        // The address is a server reply used as it came, so surrounding blanks and line breaks are
        // cut before it serves as a URL.
        U_KORVA::BaixaArquivoURL(rtl::Trim(endereco), arquivo);
    } catch (const std::exception&) {
    }
    return arquivo;
}

}  // namespace

// One wording for the operations that check a key: "Visualizar NFCe" with key "123" gives:
// Problema ao Visualizar NFCe: chave de acesso inválida "123".
std::string TF_eDoc_Base::textoChaveInvalida(const std::string& operacao, const std::string& chave) {
    return "Problema ao " + operacao + ": chave de acesso inválida \"" + chave + "\"";
}

void TF_eDoc_Base::exigirChaveDeAcesso(const std::string& chave, const std::string& operacao) {
    // The key names the request and the local file: nothing but a key's own
    // digits may reach either.
    if (!edoc::ChaveDeAcesso(chave)) throw rtl::Exception(textoChaveInvalida(operacao, chave));
}

// Chooses the way to print from the document type, the configured FORMA_IMPRESSAO and
// TipoImpressao, where "R" means a reprint. The result is the server's reply for "E" and "P"
// reprints and empty on the other paths, so an empty result does not signal failure. A blank key
// returns quietly, whereas a malformed one throws.
std::string TF_eDoc_Base::ImprimirNFe_NFCeManagerEdoc(const std::string& ID_CUPOM, const std::string& chave_acesso,
                                                      TTipoEnvioNFCe TipoEnvio, const std::string& TipoImpressao) {
    if (rtl::Trim(chave_acesso).empty()) return {};
    exigirChaveDeAcesso(chave_acesso, "Imprimir " + palavraDocumentoCupom(TipoEnvio));
    try {
        const std::string arquivo = GetNomeDiretorioTemp() + chave_acesso + ".pdf";
        // Other document types ignore FORMA_IMPRESSAO: the reply to url=1 is taken as the PDF's
        // address, and the downloaded file is opened on screen instead of printed.
        if (TipoEnvio != teNFCE) {
            U_KORVA::AbreArquivo(BaixaPdf(
                Get("/ManagerAPIWeb/nfe/imprime?chavenota=" + chave_acesso + "&url=1&ModoImpressao=PDF"), arquivo));
            return {};
        }
        const std::string forma = parametroNFCe("FORMA_IMPRESSAO");
        const bool reimpressao = TipoImpressao == "R";
        // The server prints the second copy itself here. The printer field is left out altogether
        // when none is configured, rather than sent empty.
        if (forma == "E" && reimpressao) {
            const std::string impressora = parametroNFCe("NFCE_IMPRESSORA");
            return Get("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave_acesso + "&Url=0" +
                       "&ModoImpressao=impressora" +
                       (impressora.empty() ? std::string() : "&Impressora=" + U_KORVA::CodificaURL(impressora)) +
                       "&quantidade=1&TextoLivre=SEGUNDA%20VIA");
        }
        // Here the reprint is handed to the server's print manager, which receives the company and
        // group from the settings along with the key.
        if (forma == "P" && reimpressao) {
            rtl::TStringList campos;
            campos.Add("chave=" + chave_acesso);
            campos.Add(std::string("Visao=Tspd") + "NFCe");
            campos.Add("sincronizadopm=0");
            campos.Add("cnpj=" + parametroNFCe("CNPJ"));
            campos.Add("grupo=" + parametroNFCe("EDOC_GRUPO"));
            return Post("/ManagerAPIWeb/printmanager", campos);
        }
        // This form prints from the workstation, so it serves first prints and reprints alike;
        // only the reprint adds the second-copy text to the address.
        if (forma == "L") {
            U_KORVA::ImprimeArquivo(BaixaPdf(Get("/ManagerAPIWeb/nfce/imprime?chavenota=" + chave_acesso +
                                                 (reimpressao ? "&url=1&TextoLivre=SEGUNDA%20VIA" : "&url=1")),
                                             arquivo));
        }
        // A first print with "E" or "P" is the server's own, through the text's
        // printer line.
        return {};
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// Always asks for a reprint ("R"), so the forms "E" and "P" do produce paper here. Its log lines
// carry no tape and coupon id 0.
void TF_eDoc_Base::ImprimirNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit*) {
    RegistrarLogNFCe(kTracosCupom, nullptr, 0);
    RegistrarLogNFCe("  Imprimindo...", nullptr, 0);
    ImprimirNFe_NFCeManagerEdoc("", chave_acesso, teNFCE, "R");
}

void TF_eDoc_Base::PreviewNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita) {
    RegistrarLogNFCe(kTracosCupom, mmFita, 0);
    RegistrarLogNFCe("  Gerando PDF...", mmFita, 0);
    // Checked here first so that the message names the preview; the print call would test the key
    // again, but with its own wording.
    exigirChaveDeAcesso(chave_acesso, "Visualizar NFCe");
    const std::string endereco = ImprimirNFe_NFCeManagerEdoc("", chave_acesso, TeNFE, "I");
    const std::string arquivo = GetNomeDiretorioTemp() + chave_acesso + ".pdf";
    if (!rtl::Trim(endereco).empty()) BaixaPdf(endereco, arquivo);
    validaException(endereco);
    U_KORVA::AbreArquivo(arquivo);
    RegistrarLogNFCe(kTracosCupom, mmFita, 0);
}

// ---- e-mail -----------------------------------------------------------------------------------------

void TF_eDoc_Base::enviarEmailNFCeManager(const std::string& emails, const std::string& chave, std::string& resposta,
                                          TTipoEnvioNFCe TipoEnvio) {
    rtl::TStringList form;
    form.Add("EmailDestinatario=" + emails);
    form.Add("ChaveNota=" + chave);
    rtl::TStringList corpo;
    corpo.Add(U_KORVA::CodificaURL(form.Text()));
    // The reply is stored in the caller's variable before it is checked, so EnviarEmailNFCe can
    // still show it when the check throws.
    resposta = Post("/ManagerAPIWeb/" + CaminhoTipo(TipoEnvio) + "/email", corpo);
    validaException(resposta);
}

void TF_eDoc_Base::EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                                   vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    // Without an address nothing is sent and nothing is logged.
    if (Emails.empty()) return;
    RegistrarLogNFCe(kTracosCupom, mmFita, idCupom);
    RegistrarLogNFCe("Enviando e-mail...", mmFita, idCupom);
    std::string resposta;
    // The addresses are named only once the server took the mail; a refused
    // or failed request shows its answer and then its error.
    auto concluir = [&](bool enviado) {
        RegistrarLogNFCe("   " + resposta, mmFita, idCupom);
        if (enviado) RegistrarLogNFCe("   E-mail enviado para: " + Emails, mmFita, idCupom);
        RegistrarLogNFCe(kTracosCupom, mmFita, idCupom);
    };
    try {
        enviarEmailNFCeManager(Emails, Chave_Acesso, resposta, TipoEnvio);
    } catch (...) {
        concluir(false);
        // Rethrows the original exception unchanged, after the tape has received its closing
        // lines.
        throw;
    }
    concluir(true);
}

// ---- the authorised XML -----------------------------------------------------------------------------

void TF_eDoc_Base::removerCDATA(const std::string& texto, std::string& xml) {
    xml = texto;
    // The marker's own nine characters go, where it stands: an answer with a
    // line break before it keeps its XML whole.
    if (const int m = rtl::Pos("<![CDATA[<", rtl::UpperCase(xml)); m > 0) xml = rtl::Copy(xml, 1, m - 1) + rtl::Copy(xml, m + 9);
    // The longer ending must be tried first: removing "]]>" alone would leave the linedelimiter
    // text behind in the XML. Only the first occurrence of each is removed.
    for (const char* marca : {"\\\\linedelimiter]]>", "]]>"}) {
        const int p = rtl::Pos(marca, xml);
        if (p > 0) xml = rtl::Copy(xml, 1, p - 1) + rtl::Copy(xml, p + rtl::Length(marca));
    }
}

// Fetches the XML of the authorised document with this key, newest handle first. The key enters
// the filter as it stands, so callers must validate it beforehand, as RecuperarXMLNFCe does.
void TF_eDoc_Base::consultarXmlNFCe(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& xml) {
    // "handle desc": a request line carries its blank as %20.
    const std::string resposta = Get(
        "/ManagerAPIWeb/" + CaminhoTipo(TipoEnvio) + "/consulta?&Campos=xmldestinatario&Visao=" + VisaoTipo(TipoEnvio) +
        "&Filtro=chave=" + chave + "+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc");
    validaException(resposta);
    removerCDATA(resposta, xml);
}

void TF_eDoc_Base::RecuperarXMLNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita, double id_Cupom,
                                    TTipoEnvioNFCe TipoEnvio) {
    // A coupon without a key is reported in the log and ends normally; a key that is present but
    // malformed throws further down.
    if (rtl::Trim(chave_acesso).empty()) {
        RegistrarLogNFCe("Não existe chave gerada para recuperar o xml.", nullptr, 0);
        return;
    }
    RegistrarLogNFCe(kTracosCupom, mmFita, id_Cupom);
    RegistrarLogNFCe("Recuperando o xml...", mmFita, id_Cupom);
    exigirChaveDeAcesso(chave_acesso, "Recuperar o XML da " + palavraDocumentoCupom(TipoEnvio));
    std::string xml;
    consultarXmlNFCe(chave_acesso, TipoEnvio, xml);
    // A reply that is blank after unwrapping means no XML was obtained: no file is written and the
    // tape says so.
    if (!rtl::Trim(xml).empty()) {
        const std::string arquivo = GetNomeDiretorioTemp() + chave_acesso + ".xml";
        rtl::WriteFileText(arquivo, xml);
        RegistrarLogNFCe("   Arquivo xml gerado em: " + arquivo, mmFita, id_Cupom);
        if (vcl::MessageDlg("Deseja visualizar o arquivo XML referente ao cupom nº " + rtl::FloatToStr(id_Cupom) + "?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes)
            U_KORVA::AbreArquivo(arquivo);
    } else {
        RegistrarLogNFCe("  Não foi possível recuperar o xml.", mmFita, id_Cupom);
    }
    RegistrarLogNFCe(kTracosCupom, mmFita, id_Cupom);
}

// ---- contingency reasons ----------------------------------------------------------------------------

void TF_eDoc_Base::CarregarMotivosContingenciaNFCe(vcl::TComboBox* Combo) {
    // Opens the settings only if they are closed, since parametroNFCe would otherwise return an
    // empty list of reasons. A query already open is used with the row it holds.
    if (!Q_Parametros_NFCe_DBE->Active()) {
        Q_Parametros_NFCe_DBE->SetDatabaseName(ConexaoCupom().DatabaseName());
        Q_Parametros_NFCe_DBE->Open();
    }
    AdicionaMotivosContingencia(*Combo, parametroNFCe("EDOC_MOTIVOS_CONTINGENCIA"));
}
