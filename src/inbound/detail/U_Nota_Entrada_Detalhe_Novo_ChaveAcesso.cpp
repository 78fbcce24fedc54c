// The access key's consultation panel: the received-document repository
// asked for the supplier's NF-e, the document-manager server asked to
// synchronise the company's received documents when the repository does not
// know the key, the outcome on the panel and in ErroChaveAcessoSefaz (which
// the note's save refuses), and the timer that clears the panel's label.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "integrations/repository/U_SDM.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

// An empty string counts as not numeric, so a missing key can never pass as valid. One character
// outside 0 to 9 is enough to refuse: "3519" passes, "35.19" and "35 19" do not.
bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string TrocaTodos(std::string s, const std::string& de, const std::string& para) {
    // An empty search text is found at any position, so without this return the loop below would
    // keep matching and never finish.
    if (de.empty()) return s;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. With an empty replacement it resumes at the same position: removing
    // "ab" from "aabb" cuts at 1, leaves "ab" and searches on from 1, so the newly formed "ab"
    // stays.
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    return s;
}

// The label cleared, a pause and the new text: the clerk sees it change.
// The panel's pictures, 16x16: the two buttons and the two result icons.
// a blue magnifier
constexpr uint8_t kConsultaChave[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF,
    0x61, 0x00, 0x00, 0x00, 0x34, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x18, 0x7C, 0xC0,
    0x6D, 0xC1, 0x7F, 0x0C, 0x4C, 0xB2, 0x66, 0x42, 0x62, 0x44, 0x6B, 0x26, 0xC9, 0x10, 0x42, 0x0A,
    0x86, 0x88, 0x01, 0x14, 0x85, 0x01, 0xA1, 0x58, 0x20, 0x3A, 0x3A, 0xB1, 0xA5, 0x03, 0xB2, 0xD2,
    0x04, 0x3E, 0x83, 0x87, 0x91, 0x21, 0xD4, 0x00, 0x00, 0x36, 0x94, 0x59, 0x0C, 0xA4, 0xA5, 0xB9,
    0xFA, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// a green circular arrow
constexpr uint8_t kSincronizaChave[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF,
    0x61, 0x00, 0x00, 0x00, 0x47, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x18, 0x10, 0x50,
    0x61, 0xF3, 0x9F, 0x38, 0x45, 0xC8, 0x18, 0x9B, 0x38, 0x51, 0x1A, 0xD1, 0x35, 0xE0, 0x35, 0x80,
    0xA0, 0xE9, 0xC4, 0x1A, 0x40, 0xAC, 0xAB, 0x28, 0xD2, 0x4C, 0xB4, 0x01, 0xB8, 0x0C, 0x21, 0xDA,
    0xF9, 0x44, 0xAB, 0xA3, 0xD8, 0x00, 0x62, 0x0C, 0x21, 0x68, 0x09, 0x3E, 0x3F, 0x12, 0x13, 0xC5,
    0x04, 0x43, 0x9D, 0xA8, 0x24, 0x4C, 0x28, 0x29, 0x0F, 0x3A, 0x00, 0x00, 0xC9, 0xCE, 0x84, 0x8B,
    0xAB, 0xD1, 0x05, 0x9C, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// a green tick
constexpr uint8_t kChaveOk[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF,
    0x61, 0x00, 0x00, 0x00, 0x36, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x18, 0x81, 0x60,
    0x1A, 0xC3, 0x7F, 0x30, 0xA6, 0x48, 0x33, 0x59, 0x06, 0x50, 0x4D, 0x33, 0x4E, 0x03, 0x70, 0x49,
    0x12, 0xA5, 0x19, 0x9F, 0x13, 0x89, 0x76, 0x3A, 0x36, 0x9B, 0x48, 0xF6, 0x37, 0xBA, 0x21, 0x64,
    0x05, 0x1A, 0xC5, 0x06, 0x50, 0x1C, 0x65, 0x43, 0x0E, 0x00, 0x00, 0x17, 0x0C, 0x47, 0x32, 0xD5,
    0xD5, 0x51, 0x55, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// a red cross
constexpr uint8_t kChaveErro[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF,
    0x61, 0x00, 0x00, 0x00, 0x38, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x18, 0x5E, 0xE0,
    0x12, 0x03, 0xC3, 0x7F, 0x10, 0x26, 0x57, 0x1E, 0xAE, 0x00, 0x9B, 0x22, 0x7C, 0x72, 0x04, 0x15,
    0x12, 0xAD, 0x19, 0x9B, 0x06, 0x92, 0x35, 0xE3, 0x32, 0x84, 0xEC, 0x00, 0xA5, 0x8A, 0xED, 0x64,
    0xFB, 0x9F, 0x2A, 0x31, 0x40, 0x92, 0x21, 0x14, 0x27, 0xA4, 0xA1, 0x09, 0x00, 0xDD, 0x2B, 0x5E,
    0x75, 0x72, 0xDC, 0x08, 0xB8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60,
    0x82};

void Pisca(vcl::TLabel* l, vcl::TColor cor, const std::string& texto) {
    l->SetCaption("");
    // Pending messages are handled before the sleep so that the emptied label is actually painted.
    // Without this call the 300 ms pause would block the interface thread with the old text still
    // on screen.
    vcl::Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    l->Font.Color = cor;
    l->SetCaption(texto);
    vcl::Application->ProcessMessages();
}

}  // namespace

// Only the text of the parameters query is set here. configuraServidorManager opens it, so this
// must run before either consultation button can be used. The query joins the parameters, the
// current company and its state, which gives one place to read the host, the login, the
// digits-only CNPJ and the answer delimiter.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraChaveAcesso() {
    Q_ParametrosEDoc->SQL().SetText(
        "select /*PRG #1754*/ p.xml_usuario, p.xml_host, p.xml_porta, p.xml_grupo, p.xml_senha, p.edoc_serie_scan,"
        " p.edoc_motivos_contingencia, p.edoc_delimitador, korva.so_numero(e.cgc) cnpj, p.identificacao_ambiente_nfe,"
        " uf.fuso_horario"
        "  from korva_nfe.parametros p, korva_fis.empresa e, korva_mat.estado uf"
        " where p.codigo_empresa = e.codigo_empresa and uf.uf = e.uf"
        "   and p.codigo_empresa = korva.pkg_korva.get_empresa");
    IdHTTP1 = vcl::Make<net::TIdHTTP>(this, "IdHTTP1").Get();
    IdHTTP1->ProtocolVersion = net::pv1_0;
    IdHTTP1->AllowCookies = true;
    IdHTTP1->Request.ContentType = "*/*";
    IdHTTP1->Request.Accept = "text/html, */*";
    // The result icons sit on a disabled panel: shown, never clicked.
    pnResultadoSefaz = vcl::Make<vcl::TPanel>(this, PnConsultaChaveAcesso, "pnResultadoSefaz").Bounds(52, 0, 24, 24).Get();
    pnResultadoSefaz->SetEnabled(false);
    // Both icons have the same bounds inside the panel and start hidden. The handlers therefore
    // set them as a pair, showing one and hiding the other, or the two would be drawn on top of
    // each other.
    SBResultadoSefazOk = vcl::Make<vcl::TSpeedButton>(this, pnResultadoSefaz, "SBResultadoSefazOk").Bounds(0, 0, 24, 24).Visible(false);
    SBResultadoSefazErro =
        vcl::Make<vcl::TSpeedButton>(this, pnResultadoSefaz, "SBResultadoSefazErro").Bounds(0, 0, 24, 24).Visible(false);
    SBConsultaSEFAZ->Glyph = vcl::TPicture::FromPng(kConsultaChave, 16, 16);
    SBSinconizaSEFAZ->Glyph = vcl::TPicture::FromPng(kSincronizaChave, 16, 16);
    SBResultadoSefazOk->Glyph = vcl::TPicture::FromPng(kChaveOk, 16, 16);
    SBResultadoSefazErro->Glyph = vcl::TPicture::FromPng(kChaveErro, 16, 16);
    SBConsultaSEFAZ->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick);
    SBSinconizaSEFAZ->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick);
    TimerSefaz->OnTimer = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer);
}

// Only what is displayed is reset. ErroChaveAcessoSefaz keeps its last value, so clearing the
// panel does not lift a refusal already recorded.
void TF_Nota_Entrada_Detalhe_Novo::LimpaResultadoSefaz() {
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    LblResultadoSefaz->SetCaption("");
    LblResultadoSefaz->SetVisible(false);
}

// The consulting button starts with the synchronisation, the synchronising
// one with the repository query: each reaches the other by the answers.
void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(rtl::TObject*) {
    LimpaResultadoSefaz();
    // The answers 137 and 138 lead on to consultaNotaRepositorio. By then SincronizaTecnoSpeed is
    // 1, so a key still unknown is reported there instead of starting a second synchronisation.
    sincronizaDocumentosManager();
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(rtl::TObject*) {
    LimpaResultadoSefaz();
    // With SincronizaTecnoSpeed at 0 an empty answer runs one synchronisation and queries again.
    // With 1 left from an earlier synchronisation, an empty answer is reported at once and the
    // flag goes back to 0.
    consultaNotaRepositorio();
}

// The timer removes the text but leaves the result icon, so the tick or the cross outlasts the
// message. The font goes back to the window colour so that the next text does not inherit red or
// blue.
void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer(rtl::TObject*) {
    if (!LblResultadoSefaz->Visible()) return;
    LblResultadoSefaz->SetCaption("");
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->Font.Color = vcl::clWindowText;
}

void TF_Nota_Entrada_Detalhe_Novo::configuraServidorManager() {
    Q_ParametrosEDoc->Close();
    // The query is closed and reopened at each call, so parameters changed while the form is open
    // take effect on the next request. The callers go on reading the delimiter, the group and the
    // CNPJ from this same open query.
    Q_ParametrosEDoc->Open();
    db::TQuery& p = *Q_ParametrosEDoc;
    // A company without a parameters row counts as lacking each parameter. The IsEmpty test comes
    // first so that no field is read from an empty result.
    auto falta = [&](const char* campo) { return p.IsEmpty() || p.FieldByName(campo).IsNull(); };
    bool completo = true;
    for (const auto& par : xmlimport_detail::ParametrosServidorXML) {
        const bool delimitador = std::string(par.Campo) == "edoc_delimitador";
        if (falta(par.Campo)) {
            LblResultadoSefaz->Color = vcl::clRed;
            LblResultadoSefaz->SetCaption(par.Texto);
            completo = false;
        } else if (delimitador) {
            LblResultadoSefaz->SetCaption("");
            LblResultadoSefaz->Color = vcl::clBtnFace;
        }
    }
    const std::string cnpj = p.IsEmpty() ? std::string() : p.FieldByName("cnpj").AsString();
    // The exception comes after the whole list has been checked, and both callers call this method
    // before contacting any service, so an incomplete configuration sends nothing. The CNPJ in the
    // message is empty when there is no parameters row.
    if (!completo) throw rtl::Exception("Atenção! Host não configurado para CNPJ " + cnpj);
    ServerURL = "http://" + p.FieldByName("xml_host").AsString() + ":" + p.FieldByName("xml_porta").AsString();
    // The password goes only into the login cookie the server reads.
    IdHTTP1->Request.CustomHeaders.Clear();
    IdHTTP1->Request.CustomHeaders.Add("Cookie: ManagerAPIWeb=cnpj=" + cnpj + "&grupo=" +
                                       p.FieldByName("xml_grupo").AsString() + "&usuario=" +
                                       p.FieldByName("xml_usuario").AsString() + "&senha=" +
                                       p.FieldByName("xml_senha").AsString() + ";");
}

void TF_Nota_Entrada_Detalhe_Novo::sincronizaDocumentosManager() {
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    // The timer is stopped so that it cannot wipe the progress text while the request is running.
    // Religa starts it again on every way out, an exception from the configuration or from the
    // HTTP call included.
    TimerSefaz->SetEnabled(false);
    LblResultadoSefaz->SetVisible(true);
    struct Religa {
        vcl::TTimer* t;
        ~Religa() { t->SetEnabled(true); }
    } religa{TimerSefaz};
    configuraServidorManager();
    // The refusal is recorded before the request. If the post fails or the answer leads to no
    // query, the key stays marked as not found; within these methods only an authorised note
    // changes it to "N".
    ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
    LblResultadoSefaz->Font.Color = vcl::clBlack;
    LblResultadoSefaz->SetCaption("Enviando solicitação a Sefaz...(esse processo demora um pouco)");
    vcl::Application->ProcessMessages();
    // The value is encoded once here; the client sends the line as it is.
    rtl::TStringList form;
    form.Add("arquivo=" + U_KORVA::CodificaURL("Documento=dfe"));
    const std::string resposta = IdHTTP1->Post(ServerURL + "/ManagerAPIWeb/nfe/envia", form);
    // The flag is set only once the post has returned. When the post raises, it keeps its earlier
    // value and a later query may still start a synchronisation.
    SincronizaTecnoSpeed = 1;
    const std::string d = Q_ParametrosEDoc->FieldByName("edoc_delimitador").AsString();
    // A code counts only when the configured delimiter follows it directly. With ";" as delimiter,
    // "138;" is recognised and "138 " is not. The tests run in the order 138, 137, 656, and the
    // first one found decides.
    auto tem = [&](const std::string& codigo) { return resposta.find(codigo + d) != std::string::npos; };
    if (tem("138")) {
        Pisca(LblResultadoSefaz, vcl::clRed, "Existem mais documentos, por favor repita a operação.");
        // The repository is queried even though more documents remain, since the wanted key may be
        // among those already brought in.
        consultaNotaRepositorio();
    } else if (tem("137")) {
        Pisca(LblResultadoSefaz, vcl::clBlue, "Sincronismo OK. Não existem mais documentos para sincronizar.");
        consultaNotaRepositorio();
    } else if (tem("656")) {
        Pisca(LblResultadoSefaz, vcl::clRed, "Consumo indevido, tente mais tarde.");
    } else {
        // For an exception answer the known technical prefix is cut and the rest is shown. For
        // other answers each delimiter becomes a line break: with ";" the answer "a;b" shows as
        // two lines.
        Pisca(LblResultadoSefaz, vcl::clRed, resposta.find("EXCEPTION") != std::string::npos
                                       ? TrocaTodos(resposta, "EXCEPTION,EspdAPIWebAuthenticationException,", "")
                                       : TrocaTodos(resposta, d, "\r"));
        SBResultadoSefazErro->SetVisible(true);
        SBResultadoSefazOk->SetVisible(false);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::consultaNotaRepositorio() {
    if (TimerSefaz->Enabled()) TimerSefaz->SetEnabled(false);
    vcl::Screen->SetCursor(vcl::crHourGlass);
    struct Restaura {
        vcl::TTimer* t;
        // The destructor runs on every return and on exceptions, so the hourglass cannot remain
        // and the timer always starts again. The timer is off while a message dialog below is
        // open, which keeps the panel's text in place until the clerk closes it.
        ~Restaura() {
            vcl::Screen->SetCursor(vcl::crDefault);
            t->SetEnabled(true);
        }
    } restaura{TimerSefaz};
    db::TQuery& n = *MainTable;
    const std::string chave = rtl::Trim(n.FieldByName("CHAVE_ACESSO_NFE").AsString());
    // Without a key there is nothing to ask. The method ends silently, before the configuration is
    // checked, and ErroChaveAcessoSefaz stays as it was.
    if (chave.empty()) return;
    configuraServidorManager();
    // Only a key of digits alone is sent: it goes inside the service's filter.
    if (!SoDigitos(chave)) {
        LblResultadoSefaz->SetVisible(true);
        LblResultadoSefaz->Font.Color = vcl::clRed;
        LblResultadoSefaz->SetCaption("Chave de acesso inválida!");
        SBResultadoSefazErro->SetVisible(true);
        SBResultadoSefazOk->SetVisible(false);
        return;
    }
    auto servico = U_SDM::GetISDM(false, "");
    db::TField& entrada = n.FieldByName("DATA_ENTRADA");
    db::TField& emissao = n.FieldByName("DATA_EMISSAO");
    const bool ambas = !entrada.IsNull() && !emissao.IsNull();
    const rtl::TDateTime fim = entrada.AsDateTime();
    // With both dates the search runs from issue to entry. Otherwise it covers the fifteen days
    // before the entry date: an entry on 20/05 without an issue date searches from 05/05 to 20/05.
    const rtl::TDateTime inicio = ambas ? emissao.AsDateTime() : rtl::IncDay(fim, -15);
    // The LIKE filter carries no wildcard and the key is digits only, so it matches just that key.
    // The dates go as day/month/year text, without their time.
    const U_SDM::NFeStructArray notas = servico->ConsultaNotasDestinadas(
        Q_ParametrosEDoc->FieldByName("xml_grupo").AsString(), Q_ParametrosEDoc->FieldByName("cnpj").AsString(),
        rtl::FormatDateTime("dd/mm/yyyy", inicio), rtl::FormatDateTime("dd/mm/yyyy", fim), 50,
        " chave like '" + chave + "'");
    for (const auto& nota : notas) {
        // Null entries and entries of another key are skipped, so a status is taken only from a
        // note whose trimmed key equals the one on screen.
        if (!nota || rtl::Trim(nota->chave()) != chave) continue;
        // Any status other than exactly "AUTORIZADA" refuses the note. The dialog and
        // ErroChaveAcessoSefaz carry the status as the service returned it, so "CANCELADA" appears
        // as such in the message.
        if (nota->situacao() != "AUTORIZADA") {
            LblResultadoSefaz->SetVisible(true);
            LblResultadoSefaz->Font.Color = vcl::clRed;
            LblResultadoSefaz->SetCaption("Nota Cancelada na SEFAZ!");
            SBResultadoSefazErro->SetVisible(true);
            SBResultadoSefazOk->SetVisible(false);
            ErroChaveAcessoSefaz = nota->situacao();
            vcl::MessageDlg("Não é permitido gravar essa Nota pois ela se encontra " + nota->situacao() +
                           " na SEFAZ! Por favor, verifique!",
                       vcl::mtError, {vcl::mbOK});
        } else {
            LblResultadoSefaz->SetVisible(false);
            SBResultadoSefazErro->SetVisible(false);
            SBResultadoSefazOk->SetVisible(true);
            ErroChaveAcessoSefaz = "N";
        }
    }
    if (!notas.empty()) return;
    // This flag keeps the two methods from calling each other without end. At 0 the empty answer
    // starts a synchronisation, which sets it to 1 and returns here; if the answer is empty again,
    // the message is shown and the flag goes back to 0 for the next attempt.
    if (SincronizaTecnoSpeed != 0) {
        LblResultadoSefaz->SetVisible(true);
        LblResultadoSefaz->Font.Color = vcl::clRed;
        LblResultadoSefaz->SetCaption("Nota não localizada na SEFAZ! Tente a opção Sincronizar!");
        SBResultadoSefazErro->SetVisible(true);
        vcl::MessageDlg("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r"
                   "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r"
                   "\"Sincronizar com SEFAZ\" e repita a operação! ",
                   vcl::mtError, {vcl::mbOK});
        ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
        SincronizaTecnoSpeed = 0;
    } else {
        sincronizaDocumentosManager();
    }
}
