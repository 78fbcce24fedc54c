// NF-e, NFC-e, CT-e and MDF-e: the batch received as TX2, converted and
// signed by the components, the tax service's verdict, and the events that
// follow (cancellation, closing, driver inclusion) and number voidings.
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>
#include <memory>

#include "../lib/Text.h"
#include "Internal.h"
#include "Proc.h"
#include "edoc/Components.h"
#include "edoc/Events.h"
#include "edoc/Tx2.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

// Situations that block any later replacement: Enviar refuses a key already in one of them and
// Descartar refuses to delete it. REJEITADA is left out on purpose of that rule, so a rejected
// document can be sent again or discarded.
bool Final(const std::string& situacao) {
    return situacao == "AUTORIZADA" || situacao == "CANCELADA" || situacao == "DENEGADA" || situacao == "ENCERRADA";
}

// Situations without a verdict, which Resolver may transmit again. RECEBIDA comes from the first
// insert and from EPEC or DPEC, REGISTRADA from the other contingency modes, ENVIADA from a paused
// service.
bool Pendente(const std::string& situacao) {
    return situacao == "RECEBIDA" || situacao == "ENVIADA" || situacao == "REGISTRADA";
}

// The emission modes in which the server keeps documents instead of sending
// them to the authoriser; the national contingency services (SVC) authorise.
bool Contingencia(const std::string& modo) {
    // Resolver refuses to transmit under any of these modes. Transmitir deals with EPEC and DPEC
    // before it asks this function, so there the answer matters for the first three.
    return modo == "FSDA" || modo == "OFFLINE" || modo == "CONTINGENCIA" || modo == "EPEC" || modo == "DPEC";
}

// Refusal codes that Transmitir turns into DENEGADA, which is final and keeps a protocol; other
// codes give REJEITADA. For example, 302 denies the document, while 233 leaves it open to be sent
// again.
bool Denegacao(const std::string& cstat) {
    return cstat == "110" || cstat == "205" || cstat == "301" || cstat == "302" || cstat == "303";
}

// NFC-e has no layout of its own here: it falls to the last branch and is read as NF-e.
edoc::TTipoDocumento TipoTx2(TTipo tipo) {
    return tipo == TTipo::CTe ? edoc::TTipoDocumento::CTe
           : tipo == TTipo::MDFe ? edoc::TTipoDocumento::MDFe
                                 : edoc::TTipoDocumento::NFe;
}

// The reason stored beside code 100. NFC-e takes the NF-e wording through the default branch.
const char* Autorizado(TTipo tipo) {
    switch (tipo) {
        case TTipo::CTe: return "Autorizado o uso do CT-e";
        case TTipo::MDFe: return "Autorizado o uso do MDF-e";
        default: return "Autorizado o uso da NF-e";
    }
}

// Splits at LF and drops one CR before it, so CRLF and LF texts give the same lines.
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> r;
    size_t i = 0;
    // The test is <= so that the rest after a final line break still counts as a line: "a\r\n"
    // gives "a" and "", and an empty text gives one empty line. substr accepts a start equal to
    // the size.
    while (i <= texto.size()) {
        size_t f = texto.find('\n', i);
        std::string l = texto.substr(i, f == std::string::npos ? std::string::npos : f - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
        if (f == std::string::npos) break;
        i = f + 1;
    }
    return r;
}

// Joins the half-open range [de, ate) and ends each line with CRLF, whatever line break the input
// had.
std::string Juntar(const std::vector<std::string>& linhas, size_t de, size_t ate) {
    std::string t;
    for (size_t i = de; i < ate; ++i) t += linhas[i] + "\r\n";
    return t;
}

// The CT-e and MDF-e of a batch, each a text of its own with the batch's
// control lines; the batch header of older CT-e layouts ("incluirenviCTe",
// "idLote=", "versao=", "salvarenviCTe") is taken away and its number kept.
std::vector<std::string> Separar(TTipo tipo, const std::string& texto, std::string& lote) {
    // Works in two passes over the lines: what stands before the first opening line is sorted into
    // control lines, then the rest is cut at each opening line. lote changes only when an
    // "idLote=" line is met in the first part, so the caller's value survives otherwise.
    std::vector<std::string> l = Linhas(texto), controle, docs;
    const char* abre = tipo == TTipo::CTe ? "incluirCTe" : "incluirenviMDFe";
    size_t i = 0;
    // Stops at the first opening line, or at the end when there is none; in that case the second
    // loop does not run and the result is empty, which Enviar reports as a text without documents.
    for (; i < l.size() && !rtl::SameText(rtl::Trim(l[i]), abre); ++i) {
        std::string linha = rtl::Trim(l[i]);
        if (rtl::SameText(linha, "incluirenviCTe") || rtl::SameText(linha, "salvarenviCTe") ||
            rtl::StartsText("versao=", linha))
            continue;
        // The 7 is the length of "idLote=", so "idLote=12" leaves "12".
        if (rtl::StartsText("idLote=", linha)) {
            lote = rtl::Trim(linha.substr(7));
            continue;
        }
        // Blank lines are dropped, but a kept line goes in as it came, with its own blanks; the
        // trimmed copy serves the comparisons alone.
        if (!linha.empty()) controle.push_back(l[i]);
    }
    while (i < l.size()) {
        size_t f = i + 1;
        while (f < l.size() && !rtl::SameText(rtl::Trim(l[f]), abre)) ++f;
        docs.push_back(Juntar(controle, 0, controle.size()) + Juntar(l, i, f));
        i = f;
    }
    return docs;
}

// The module's coupon texts name the document's kind in its id ("NFCE" or
// "NFE" before the key); the server reads either as the layout's "NFe".
std::string IdDaNota(const std::string& texto) {
    // Rewrites the id lines and copies everything else byte for byte. Enviar calls it after the
    // coupon and synchronisation texts have gone their own way, so it sees texts of the NF-e
    // layout.
    std::string r;
    size_t i = 0;
    while (i < texto.size()) {
        size_t f = texto.find('\n', i);
        // The length f - i + 1 takes the line break along with the line, so no break has to be
        // added again when the text is put together.
        std::string l = texto.substr(i, f == std::string::npos ? std::string::npos : f - i + 1);
        // The size test comes first because the digit test reads the character right after the
        // prefix. A digit there shows that the key follows: "ID_A03=NFCE35..." becomes
        // "ID_A03=NFe35...", while an id with other text after the prefix stays as it is.
        for (const char* prefixo : {"ID_A03=NFCE", "ID_A03=NFE"})
            if (l.size() > std::strlen(prefixo) && rtl::SameText(l.substr(0, std::strlen(prefixo)), prefixo) &&
                std::isdigit(static_cast<unsigned char>(l[std::strlen(prefixo)]))) {
                l = "ID_A03=NFe" + l.substr(std::strlen(prefixo));
                break;
            }
        r += l;
        if (f == std::string::npos) break;
        i = f + 1;
    }
    return r;
}

// Compares whole trimmed lines, so a flag that is merely part of a longer line does not count.
bool TemLinha(const std::string& texto, std::string_view linha) {
    for (const std::string& l : Linhas(texto))
        if (rtl::SameText(rtl::Trim(l), linha)) return true;
    return false;
}

// The instruction lines of one document (printer, e-mail), as JSON.
std::string Instrucoes(const edoc::TDocumentoTx2& d) {
    // Names are lower-cased because Transmitir looks them up as "emaildestinatario", "emailcc" and
    // so on. When a name is repeated the last value wins, and a document without instructions
    // gives an empty object rather than null.
    nlohmann::json j = nlohmann::json::object();
    for (const edoc::TCampoTx2& c : d.instrucoes) j[rtl::LowerCase(c.nome)] = c.valor;
    return j.dump();
}

// Trims before measuring, so surrounding blanks do not help to reach the 15 characters. Cancelar
// and Inutilizar both take their reason from here.
std::string Justificativa(TTipo tipo, const TParams& p) {
    std::string j = rtl::Trim(p.Valor({"Justificativa", "xJust"}));
    if (rtl::Length(j) < 15) Falha(tipo, "Rejeição: Justificativa deve ter no mínimo 15 caracteres");
    return j;
}

}  // namespace

// Builds a new component on each call, set up with one company's certificate and the server's
// environment. Callers cast the result to a concrete class chosen from the same tipo, so this
// switch and those casts must change together; NFC-e components are cast to TspdNFe.
std::unique_ptr<edoc::TspdComponente> Servidor::Componente(TTipo tipo, const TEmpresa& e) const {
    std::unique_ptr<edoc::TspdComponente> c;
    switch (tipo) {
        case TTipo::NFCe: {
            auto n = std::make_unique<edoc::TspdNFCe>();
            // The two consultation addresses are set while n still has its concrete type; after
            // the move, c knows it as a plain component.
            n->UrlQrCode = cfg_.Text("nfce.url_qrcode", "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");
            n->UrlConsulta = cfg_.Text("nfce.url_consulta", "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
            c = std::move(n);
            break;
        }
        case TTipo::CTe: c = std::make_unique<edoc::TspdCTe>(); break;
        case TTipo::MDFe: c = std::make_unique<edoc::TspdMDFe>(); break;
        default: c = std::make_unique<edoc::TspdNFe>();
    }
    c->AtualizarArquivoServidores = false;
    c->CNPJ = e.cnpj;
    c->UF = e.uf;
    c->CaminhoCertificado = e.certificado;
    c->SenhaCertificado = e.senhaCertificado;
    c->DiretorioEsquemas = esquemas_;
    // Production needs exactly "1"; any other value of ambiente_ selects the homologation
    // environment.
    c->Ambiente = ambiente_ == "1" ? edoc::taProducao : edoc::taHomologacao;
    return c;
}

// Runs in three stages: convert and sign every document, check them all, then store and transmit
// them one by one. A failure in the first two stages therefore leaves no row of the batch behind.
// The answer has one line per document, in batch order.
std::string Servidor::Enviar(TTipo tipo, const TParams& p, const TLogin& login) {
    // A parameter named "arquivo" takes precedence over the request's raw text.
    std::string texto = p.Tem("arquivo") ? p.Valor("arquivo") : p.Texto;
    if (rtl::Trim(texto).empty()) Invalido("Campo obrigatório não informado: arquivo");
    // This test must come before the id rewriting and the conversion, since a coupon sent through
    // the NFC-e route follows another path.
    if (tipo == TTipo::NFCe && EhCFe(texto)) return EnviarCFe(texto, login);
    if (TemLinha(texto, "Documento=dfe")) return SincronizarDfe(login);
    if (tipo == TTipo::NFe || tipo == TTipo::NFCe) texto = IdDaNota(texto);
    const bool ignorarModo = TemLinha(texto, "ignorarmodo=true");

    // Convert every document first, then sign them with the issuer's certificate.
    std::vector<TDocumentoAssinado> assinados;
    std::vector<std::string> instrucoes;
    std::string lote;
    try {
        // The login's company serves for the conversion, because the issuer can be read only once
        // there is an XML.
        const TEmpresa& padrao = EmpresaDoGrupo(tipo, login, login.cnpj);
        // Takes one text through conversion and signing, with a component for each of the two
        // steps, and appends the results to assinados and instrucoes in step: the storing loop
        // reads both with the same index.
        auto assinar = [&](const std::string& tx2) {
            edoc::TTextoTx2 lido = edoc::LerTx2(tx2, TipoTx2(tipo));
            if (lido.documentos.empty()) Falha(tipo, "O texto não tem nenhum documento");
            // The first number found is kept. For CT-e, Separar may have filled lote already,
            // since it removes the "idLote=" line from the texts that reach this point.
            if (lote.empty()) lote = rtl::Trim(lido.numLote);
            auto c = Componente(tipo, padrao);
            std::string xml;
            if (tipo == TTipo::CTe) xml = static_cast<edoc::TspdCTe&>(*c).GerarXMLporTX2(tx2);
            else if (tipo == TTipo::MDFe) xml = static_cast<edoc::TspdMDFe&>(*c).ConverterTx2ParaXml(tx2);
            else xml = static_cast<edoc::TspdNFe&>(*c).ConverterLoteParaXml(tx2);
            // The issuer decides the certificate.
            std::string emitente = DocumentosAssinados(tipo, xml).front().cnpjEmitente;
            c = Componente(tipo, EmpresaDoGrupo(tipo, login, emitente));
            if (tipo == TTipo::CTe) xml = static_cast<edoc::TspdCTe&>(*c).AssinarCT(xml);
            else if (tipo == TTipo::MDFe) xml = static_cast<edoc::TspdMDFe&>(*c).AssinarMDFe(xml);
            else xml = static_cast<edoc::TspdNFe&>(*c).AssinarNota(xml);
            std::vector<TDocumentoAssinado> docs = DocumentosAssinados(tipo, xml);
            for (size_t i = 0; i < docs.size(); ++i) {
                // If the XML holds more documents than the reader found, the extra ones take the
                // first document's instructions. Index 0 exists because an empty list was refused
                // above.
                instrucoes.push_back(Instrucoes(lido.documentos[i < lido.documentos.size() ? i : 0]));
                assinados.push_back(std::move(docs[i]));
            }
        };
        // CT-e and MDF-e are converted one document at a time, while an NF-e or NFC-e batch goes
        // to the component whole.
        if (tipo == TTipo::CTe || tipo == TTipo::MDFe) {
            std::vector<std::string> docs = Separar(tipo, texto, lote);
            if (docs.empty()) Falha(tipo, "O texto não tem nenhum documento");
            for (const std::string& d : docs) assinar(d);
        } else {
            assinar(texto);
        }
    } catch (const rtl::Exception& e) {
        Falha(tipo, e.Message());
    }

    // A loop of its own, ahead of the first insert: one document of the wrong model or one
    // duplicate refuses the batch before anything is written.
    for (const TDocumentoAssinado& a : assinados) {
        if (a.modelo != Info(tipo).modelo)
            Falha(tipo, "Documento modelo " + a.modelo + " enviado como " + Info(tipo).nome + ": " + a.chave);
        // Only a final situation counts as a duplicate. A key that is rejected or still pending
        // passes, and its old row is deleted before the new insert.
        if (auto antes = Documento(tipo, login.grupo, a.chave); antes && Final(antes->Text("situacao")))
            Falha(tipo, std::string("Rejeição: Duplicidade de ") + Info(tipo).nome + " [chave " + a.chave +
                            " na situação " + antes->Text("situacao") + "]");
    }
    // Last source for the batch number, after the text's own lines: the id in the first signed
    // document.
    if (lote.empty() && !assinados.empty()) lote = assinados.front().idLote;
    // A number that cannot be read becomes 0, and the insert stores NULL for anything not above 0:
    // "15" is stored as 15, "abc" as NULL.
    std::int64_t numeroLote = rtl::StrToInt64Def(lote, 0);
    std::vector<std::string> linhas;
    for (size_t i = 0; i < assinados.size(); ++i) {
        const TDocumentoAssinado& a = assinados[i];
        // A document sent again after a rejection replaces the server's copy.
        db_.Run("DELETE FROM " + Tabela(tipo) + " WHERE grupo = ? AND chave = ?", {login.grupo, a.chave});
        // An emission time that cannot be read is replaced by the current time, so the column is
        // filled either way.
        rtl::TDateTime emissao = LerDataHora(a.dhEmi).value_or(rtl::Now());
        // The row starts as RECEBIDA because Transmitir works from the stored row and not from
        // this object. The tx2 column receives the text of the whole batch, the xml column this
        // document alone. The state is the first two digits of the key.
        db_.Run("INSERT INTO " + Tabela(tipo) +
                    " (grupo, cnpj, lote, chave, numero, serie, modelo, tpemis, uf, situacao, dtemissao, dtrecebimento,"
                    " envemail, tx2, xml, instrucoes) VALUES (?,?,?,?,?,?,?,?,?,'RECEBIDA',?,?,'Não',?,?,?)",
                {login.grupo, a.cnpjEmitente, numeroLote > 0 ? peer::Value(numeroLote) : peer::Value(nullptr), a.chave,
                 rtl::StrToInt64Def(a.numero, 0), rtl::StrToInt64Def(a.serie, 0), a.modelo, a.tpEmis, a.chave.substr(0, 2),
                 emissao, rtl::Now(), texto, a.xml, instrucoes[i]});
        std::int64_t handle = db_.LastId();
        Transmitir(tipo, handle, ignorarModo);
        // The row is read again because Transmitir leaves its verdict in the table and returns
        // nothing.
        linhas.push_back(LinhaDocumento(db_.Query("SELECT * FROM " + Tabela(tipo) + " WHERE handle = ?", {handle}).front()));
    }
    std::string r;
    // The separator goes before each line except the first, so the answer does not end in a line
    // break.
    for (const std::string& l : linhas) r += (r.empty() ? "" : "\r\n") + l;
    return r;
}

// Settles one stored document and writes the outcome to its row. The tests run in a fixed order:
// contingency mode, paused service, queued refusal, authorisation. The first that applies decides,
// and the earlier ones leave a situation that Resolver can pick up later.
void Servidor::Transmitir(TTipo tipo, std::int64_t handle, bool ignorarModo) {
    peer::Row doc = db_.Query("SELECT * FROM " + Tabela(tipo) + " WHERE handle = ?", {handle}).front();
    // Both the "ignorarmodo=true" line and Resolver lead here with the flag set, which skips the
    // two contingency branches below.
    std::string modo = ignorarModo ? "NORMAL" : Modo(tipo);
    // Writes the situation, code and reason and leaves the protocol and xmlproc columns alone;
    // used for the outcomes that carry no protocol.
    auto gravar = [&](const std::string& situacao, const std::string& cstat, const std::string& motivo) {
        db_.Run("UPDATE " + Tabela(tipo) + " SET situacao = ?, cstat = ?, motivo = ? WHERE handle = ?",
                {situacao, cstat, motivo, handle});
    };
    // Must stand before the general contingency test, which also accepts these two modes and would
    // store them as REGISTRADA with 999.
    if (modo == "EPEC" || modo == "DPEC")
        return gravar("RECEBIDA", "124", "Evento " + modo + " recebido pelo Sistema de Registro de Eventos");
    if (Contingencia(modo))
        return gravar("REGISTRADA", "999", "Documento emitido em contingência " + (modo == "FSDA" ? "FS-DA" : modo));
    // A paused service does not fail the sending: the document stays as ENVIADA, which Pendente
    // accepts for a later attempt.
    if (Estado("paralisado") == "1")
        return gravar("ENVIADA", "108", "Serviço Paralisado Momentaneamente (curto prazo)");

    std::string situacao = "AUTORIZADA", cstat = "100", motivo = Autorizado(tipo);
    // A refusal queued in the state applies once. It is cleared before it is read, so in a batch
    // the first document to get this far takes it and those after it are authorised.
    if (std::string r = Estado("rejeitar"); !r.empty()) {
        GravarEstado("rejeitar", "");
        auto j = nlohmann::json::parse(r);
        cstat = j.value("cstat", "233");
        motivo = j.value("motivo", "Rejeição");
        situacao = Denegacao(cstat) ? "DENEGADA" : "REJEITADA";
        // A rejection ends here without protocol. A denial goes on, because it too is stored with
        // a protocol and a processed XML.
        if (situacao == "REJEITADA") return gravar(situacao, cstat, motivo);
    }
    // One instant serves the protocol's stamp, the dtautorizacao column and the e-mail row, so the
    // three agree.
    rtl::TDateTime agora = rtl::Now();
    std::string chave = doc.Text("chave");
    TProtocolo p{ambiente_, chave, Carimbo(agora, Fuso()), Protocolo(chave.substr(0, 2)), "", cstat, motivo};
    // The digest is taken from the stored signed XML, so that the protocol refers to the very
    // content that was signed; it stays empty if no document is found there.
    for (const TDocumentoAssinado& a : DocumentosAssinados(tipo, doc.Text("xml"))) p.digVal = a.digVal;
    std::string proc = ProcDocumento(tipo, doc.Text("xml"), p, esquemas_);
    db_.Run("UPDATE " + Tabela(tipo) +
                " SET situacao = ?, cstat = ?, motivo = ?, nprotenvio = ?, dtautorizacao = ?, xmlproc = ? WHERE handle = ?",
            {situacao, cstat, motivo, p.nProt, agora, proc, handle});
    // Denied documents also reach this line, but are not mailed.
    if (situacao != "AUTORIZADA") return;
    // The recipients the text names get the document when it is authorised.
    auto inst = nlohmann::json::parse(doc.Text("instrucoes"), nullptr, false);
    // The parse above runs without exceptions, so unreadable text gives a value that is no object;
    // it is then treated as having no recipient instead of undoing the authorisation.
    std::string para = inst.is_object() ? rtl::Trim(inst.value("emaildestinatario", "")) : "";
    if (!para.empty()) {
        db_.Run("INSERT INTO email (visao, referencia, destinatarios, cc, cco, assunto, texto, anexa_pdf, dh)"
                " VALUES (?,?,?,?,?,?,?,?,?)",
                {Info(tipo).visao, chave, para, inst.value("emailcc", ""), inst.value("emailcco", ""),
                 inst.value("assunto", ""), inst.value("texto", ""), inst.value("anexapdf", ""), agora});
        // Enviar inserted the row with envemail 'Não'; the flag changes together with the queued
        // message.
        db_.Run("UPDATE " + Tabela(tipo) + " SET envemail = 'Sim', email = ? WHERE handle = ?", {para, handle});
    }
}

// For operations that cannot wait, such as cancelling or closing, a paused service is an error;
// Transmitir instead files the document for later.
void Servidor::VerificarServico(TTipo tipo) const {
    if (Estado("paralisado") == "1") Falha(tipo, "108 - Serviço Paralisado Momentaneamente (curto prazo)");
}

// Transmits a pending document again and returns its line. A document that already has a verdict
// is returned unchanged, so repeating the call does no harm to it.
std::string Servidor::Resolver(TTipo tipo, const TParams& p, const TLogin& login) {
    peer::Row doc = DocumentoOuFalha(tipo, login, p.Exigir({"chaveNota", "ChaveNota"}));
    if (Pendente(doc.Text("situacao"))) {
        // What counts is the mode in force now, not the one under which the document was stored.
        if (Contingencia(Modo(tipo)))
            throw EManager{std::string("EspdMan") + Info(tipo).classe + "StandByException",
                           "O ManagerEdoc está em modo de contingência: o documento será transmitido quando o modo "
                           "Normal voltar"};
        VerificarServico(tipo);
        Transmitir(tipo, doc.Int("handle"), true);
        // doc is still the row as it was before the transmission; without this second read the
        // answer would show the old situation.
        doc = db_.Query("SELECT * FROM " + Tabela(tipo) + " WHERE handle = ?", {doc.Int("handle")}).front();
    }
    return LinhaDocumento(doc);
}

// Deletes the row outright, which is possible for pending and rejected documents. Sending the same
// key afterwards starts from nothing.
std::string Servidor::Descartar(TTipo tipo, const TParams& p, const TLogin& login) {
    peer::Row doc = DocumentoOuFalha(tipo, login, p.Exigir({"chaveNota", "ChaveNota"}));
    if (Final(doc.Text("situacao")))
        Falha(tipo, "O documento de chave " + doc.Text("chave") + " está na situação " + doc.Text("situacao") +
                        " e não pode ser descartado");
    db_.Run("DELETE FROM " + Tabela(tipo) + " WHERE handle = ?", {doc.Int("handle")});
    return Linha({"OK", "Documento descartado"});
}

// Checks the request, builds the signed event with the issuer's component, wraps it with a new
// protocol and only then changes the row. An error in the component thus leaves the document
// authorised.
std::string Servidor::Cancelar(TTipo tipo, const TParams& p, const TLogin& login) {
    std::string chave = p.Exigir({"ChaveNota", "chavenota"});
    // Coupons can be cancelled through the NFC-e route, but the NFC-e table is asked first: a key
    // found there is not looked up among the coupons.
    if (tipo == TTipo::NFCe && !Documento(TTipo::NFCe, login.grupo, chave)) {
        if (auto cupom = Documento(TTipo::CFe, login.grupo, chave)) return CancelarCFe(*cupom);
    }
    peer::Row doc = DocumentoOuFalha(tipo, login, chave);
    if (doc.Text("situacao") != "AUTORIZADA")
        Falha(tipo, "Rejeição: " + std::string(Info(tipo).nome) + " na situação " + doc.Text("situacao") +
                        " não pode ser cancelado");
    // The justification and the service are checked before the queued refusal is taken, so an
    // invalid request does not use that refusal up.
    std::string justificativa = Justificativa(tipo, p);
    VerificarServico(tipo);
    // A refusal of the tax service: its code and reason, the document as it was.
    if (std::string r = Estado("rejeitar"); !r.empty()) {
        GravarEstado("rejeitar", "");
        auto j = nlohmann::json::parse(r);
        // The first field is where a successful answer carries the protocol; it stays empty for a
        // refusal.
        return Linha({"", j.value("cstat", "233"), j.value("motivo", "")});
    }
    rtl::TDateTime agora = rtl::Now();
    // The request may name the offset for the event's time. The protocol's stamp below keeps to
    // the server's own offset.
    std::string fuso = rtl::Trim(p.Valor("fuso"));
    if (fuso.empty()) fuso = Fuso();
    std::string dh = HoraNoFuso(p.Valor("DHEvento"), agora, fuso);
    std::string evento;
    try {
        auto c = Componente(tipo, EmpresaDoGrupo(tipo, login, doc.Text("cnpj")));
        // The CT-e call takes time and offset joined in one text, the other two take them apart.
        // The order of the remaining arguments differs too, so the calls cannot be merged as they
        // stand.
        if (tipo == TTipo::CTe)
            evento = static_cast<edoc::TspdCTe&>(*c).GerarXMLCancelamentoEvento(chave, doc.Text("nprotenvio"), dh + fuso,
                                                                                justificativa, 1);
        else if (tipo == TTipo::MDFe)
            evento = static_cast<edoc::TspdMDFe&>(*c).GerarXMLCancelamento(chave, doc.Text("nprotenvio"), justificativa,
                                                                           dh, "1", fuso);
        else
            evento = static_cast<edoc::TspdNFe&>(*c).GerarXMLCancelamentoEvento(chave, doc.Text("nprotenvio"),
                                                                                justificativa, dh, 1, fuso);
    } catch (const rtl::Exception& e) {
        Falha(tipo, e.Message());
    }
    // The cancellation gets a protocol of its own, kept in nprotcanc; the authorisation's protocol
    // went into the event and stays in nprotenvio.
    std::string nprot = Protocolo(chave.substr(0, 2));
    std::string vinculado = std::string("Evento registrado e vinculado a ") + Info(tipo).nome;
    std::string proc = ProcEvento(tipo, evento,
                                  {ambiente_, "135", vinculado, "Cancelamento registrado", Carimbo(agora, Fuso()), nprot},
                                  esquemas_);
    // The row keeps 101, the document's new status, while the caller receives 135, the status of
    // the event.
    db_.Run("UPDATE " + Tabela(tipo) +
                " SET situacao = 'CANCELADA', cstat = '101', motivo = ?, nprotcanc = ?, dtcancelamento = ?,"
                " xmlcancelamento = ? WHERE handle = ?",
            {"Cancelamento de " + std::string(Info(tipo).nome) + " homologado", nprot, agora, proc, doc.Int("handle")});
    return Linha({nprot, "135", vinculado});
}

// Follows the same path as Cancelar, for MDF-e alone: checks, signed event, new protocol, then the
// row.
std::string Servidor::Encerrar(const TParams& p, const TLogin& login) {
    const TTipo tipo = TTipo::MDFe;
    std::string chave = p.Exigir({"ChaveNota"});
    std::string dataEnc = p.Exigir({"DataEncerramento"}), uf = p.Exigir({"CodUfEncerramento"}),
                mun = p.Exigir({"CodMunicipioEncerramento"});
    peer::Row doc = DocumentoOuFalha(tipo, login, chave);
    if (doc.Text("situacao") != "AUTORIZADA")
        Falha(tipo, "Rejeição: MDF-e na situação " + doc.Text("situacao") + " não pode ser encerrado");
    // The protocol is optional, but one that is given must equal the stored one. The event is
    // built with the stored value in either case.
    std::string protocolo = rtl::Trim(p.Valor("NumProtocolo"));
    if (!protocolo.empty() && protocolo != doc.Text("nprotenvio"))
        Falha(tipo, "Rejeição: Protocolo de autorização do MDF-e difere do cadastrado");
    VerificarServico(tipo);
    // Parsed before the event is built, because the component receives the date alone, as
    // "2024-05-01", without a time the caller may have sent.
    auto data = LerDataHora(dataEnc);
    if (!data) Invalido("DataEncerramento ilegível: " + dataEnc);
    rtl::TDateTime agora = rtl::Now();
    std::string sequencia = rtl::Trim(p.Valor("SequenciaEvento"));
    std::string evento;
    try {
        auto c = Componente(tipo, EmpresaDoGrupo(tipo, login, doc.Text("cnpj")));
        evento = static_cast<edoc::TspdMDFe&>(*c).GerarXMLEncerramento(
            chave, doc.Text("nprotenvio"), HoraNoFuso(p.Valor("DHEvento"), agora, Fuso()),
            sequencia.empty() ? "1" : sequencia, rtl::FormatDateTime("yyyy-mm-dd", *data), uf, mun, Fuso(), "0");
    } catch (const rtl::Exception& e) {
        Falha(tipo, e.Message());
    }
    std::string nprot = Protocolo(chave.substr(0, 2));
    std::string proc = ProcEvento(tipo, evento,
                                  {ambiente_, "135", "Evento registrado e vinculado a MDF-e", "Encerramento registrado",
                                   Carimbo(agora, Fuso()), nprot},
                                  esquemas_);
    // Once ENCERRADA, the manifest accepts no second closing, no cancellation and no further
    // driver, since those methods each demand AUTORIZADA.
    db_.Run("UPDATE \"TspdMDFe\" SET situacao = 'ENCERRADA', cstat = '132', motivo = 'Encerramento de MDF-e homologado',"
            " nprotenc = ?, dtencerramento = ?, xmlencerramento = ? WHERE handle = ?",
            {nprot, agora, proc, doc.Int("handle")});
    return Linha({nprot, "135", "Evento registrado e vinculado a MDF-e"});
}

// Records the driver in a table of its own, with a new protocol, and leaves the manifest's row as
// it was. Several drivers can be added this way, one call each.
std::string Servidor::IncluirCondutor(const TParams& p, const TLogin& login) {
    const TTipo tipo = TTipo::MDFe;
    peer::Row doc = DocumentoOuFalha(tipo, login, p.Exigir({"ChaveNota"}));
    std::string nome = p.Exigir({"xNome", "NomeCondutor"}), cpf = peer::OnlyDigits(p.Exigir({"CPF", "CPFCondutor"}));
    if (doc.Text("situacao") != "AUTORIZADA")
        Falha(tipo, "Rejeição: MDF-e na situação " + doc.Text("situacao") + " não aceita inclusão de condutor");
    // The length is tested separately because ValidCpfCnpj also accepts a CNPJ of 14 digits.
    if (cpf.size() != 11 || !peer::ValidCpfCnpj(cpf)) Falha(tipo, "Rejeição: CPF do condutor inválido");
    std::string nprot = Protocolo(doc.Text("chave").substr(0, 2));
    db_.Run("INSERT INTO condutor (chave, nome, cpf, nprot, dh) VALUES (?,?,?,?,?)",
            {doc.Text("chave"), nome, cpf, nprot, rtl::Now()});
    return Linha({nprot, "135", "Evento registrado e vinculado a MDF-e"});
}

// Voids a range of numbers after checking that none was used and that no earlier voiding overlaps
// it. The inutilizacao row is written last, so a failed check or component error records nothing.
std::string Servidor::Inutilizar(TTipo tipo, const TParams& p, const TLogin& login) {
    const bool cte = tipo == TTipo::CTe;
    std::string ano = p.Exigir({"Ano"}), serie = p.Exigir({"Serie"});
    std::string ini = p.Exigir({cte ? "CTIni" : "NFIni"}), fim = p.Exigir({cte ? "CTFin" : "NFFin"});
    std::string cnpj = peer::OnlyDigits(p.Valor({"CNPJ"}));
    if (cnpj.empty()) cnpj = login.cnpj;
    std::int64_t a = 0, n1 = 0, n2 = 0, s = 0;
    // Series 0 is accepted, while the numbers start at 1.
    if (!rtl::TryStrToInt64(ano, a) || !rtl::TryStrToInt64(ini, n1) || !rtl::TryStrToInt64(fim, n2) ||
        !rtl::TryStrToInt64(serie, s) || n1 <= 0 || n2 <= 0 || s < 0)
        Invalido("Ano, série e números da faixa devem ser números");
    if (n1 > n2) Falha(tipo, "Rejeição: Faixa de numeração inválida (inicial maior que a final)");
    // The CT-e dialog also sends its lines as one text; once decoded it must
    // name the same range as the fields.
    if (cte && !p.Valor({"arquivo"}).empty()) {
        const std::string arquivo = p.Valor({"arquivo"});
        // The line break is part of the search, so that "CTFin=12" is not taken as found in
        // "CTFin=120".
        for (const std::string& linha : {"Ano=" + ano, "Serie=" + serie, "CTIni=" + ini, "CTFin=" + fim})
            if (arquivo.find(linha + "\r\n") == std::string::npos)
                Invalido("arquivo não confere com os campos da inutilização: falta " + linha);
    }
    std::string justificativa = Justificativa(tipo, p);
    const TEmpresa& empresa = EmpresaDoGrupo(tipo, login, cnpj);
    std::string modelo = Info(tipo).modelo;
    // NFS-e numbers its documents in nrps and compares the series as typed, hence a query of its
    // own, where any row in the range counts as used. For the other kinds only final situations
    // count, so the number of a rejected document can still be voided.
    if (tipo == TTipo::NFSe) {
        if (!db_.Query("SELECT handle FROM \"TspdNFSe\" WHERE grupo = ? AND cnpj = ? AND serie = ? AND nrps BETWEEN ? AND ?",
                       {login.grupo, cnpj, serie, n1, n2})
                 .empty())
            Falha(tipo, "Rejeição: Um número da faixa já foi utilizado");
    } else if (!db_.Query("SELECT handle FROM " + Tabela(tipo) +
                              " WHERE grupo = ? AND cnpj = ? AND serie = ? AND numero BETWEEN ? AND ?"
                              " AND situacao IN ('AUTORIZADA', 'CANCELADA', 'DENEGADA', 'ENCERRADA')",
                          {login.grupo, cnpj, s, n1, n2})
                    .empty()) {
        Falha(tipo, "Rejeição: Um número da faixa já foi utilizado");
    }
    // Two ranges overlap when each begins no later than the other ends. Against a stored 10 to 20,
    // a request for 15 to 30 is refused (10 <= 30 and 20 >= 15), and one for 21 to 30 passes. The
    // series is stored as typed, so the cast lets "001" match 1. The year takes no part in the
    // comparison.
    if (!db_.Query("SELECT id FROM inutilizacao WHERE visao = ? AND cnpj = ? AND CAST(serie AS INTEGER) = ?"
                   " AND inicio <= ? AND fim >= ?",
                   {Info(tipo).visao, cnpj, s, n2, n1})
             .empty())
        Falha(tipo, "Rejeição: Já existe pedido de inutilização com a mesma faixa de inutilização");
    VerificarServico(tipo);
    // Keeps the last two digits, padded: 2024 gives "24" and 2005 gives "05".
    std::string anoDois = rtl::PadLeft(std::to_string(a % 100), 2, "0");
    // There is no document key to take the state from, so it comes from the company.
    std::string nprot = Protocolo(edoc::CodigoUF(empresa.uf));
    rtl::TDateTime agora = rtl::Now();
    std::string xml;
    // The other kinds get no XML: their voiding is recorded with that column empty.
    if (tipo == TTipo::NFe || tipo == TTipo::NFCe) {
        try {
            auto c = Componente(tipo, empresa);
            std::string inut = static_cast<edoc::TspdNFe&>(*c).GerarXMLInutilizacao(
                anoDois, cnpj, modelo, std::to_string(s), std::to_string(n1), std::to_string(n2), justificativa);
            xml = ProcInutilizacao(inut, ambiente_, Carimbo(agora, Fuso()), nprot, esquemas_);
        } catch (const rtl::Exception& e) {
            Falha(tipo, e.Message());
        }
    }
    db_.Run("INSERT INTO inutilizacao (visao, grupo, cnpj, modelo, ano, serie, inicio, fim, justificativa, nprot, xml, dh)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            {Info(tipo).visao, login.grupo, cnpj, modelo, anoDois, serie, n1, n2, justificativa, nprot, xml, agora});
    return Linha({nprot, "102",
                  "Inutilização de número homologado, série " + std::to_string(s) + ", números " + std::to_string(n1) +
                      " a " + std::to_string(n2)});
}

}  // namespace manager
