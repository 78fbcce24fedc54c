// What the server does besides sending: prints and PDF addresses, the
// document XML, e-mails, emission modes and settings, the service status,
// the taxpayer registry and the print manager's queue.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <regex>

#include "../lib/Text.h"
#include "Internal.h"
#include "Proc.h"
#include "edoc/Certificate.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

// The first element of that name in a document's text (its issuer's name,
// its total), "" when none.
std::string Tag(const std::string& xml, const std::string& nome) {
    // A plain text search: it matches the tag without attributes and returns the content as
    // written, entities included. A tag that is missing or not closed gives "".
    auto a = xml.find("<" + nome + ">");
    if (a == std::string::npos) return {};
    // The 2 stands for the angle brackets: for nNF the content starts 5 characters after the
    // match.
    a += nome.size() + 2;
    auto b = xml.find("</" + nome + ">", a);
    return b == std::string::npos ? std::string() : xml.substr(a, b - a);
}

// A document's totals as the clerk reads an amount ("2.000,00"); the XML
// writes them with a point and no grouping.
void PoeTotais(std::vector<std::string>& linhas, const std::string& xml, std::initializer_list<const char*> totais) {
    // Adds a line for each named total the XML has and skips the others, so a caller can list the
    // totals of several kinds of document in one call.
    for (const char* total : totais) {
        const std::string v = Tag(xml, total);
        if (v.empty()) continue;
        double valor = 0;
        // The invariant settings make the point a decimal sign: "2000.00" is read as 2000 and
        // shown as "2.000,00". Text that is no number is shown as it stands.
        linhas.push_back("Valor total: " + (rtl::TryStrToFloat(v, valor, rtl::InvariantFormatSettings())
                                                ? rtl::FormatFloat("#,##0.00", valor)
                                                : v));
    }
}

// NF-e is the default branch. Imprimir may switch tipo to CFe before asking, so the heading
// follows the document found rather than the route used.
const char* Titulo(TTipo tipo) {
    switch (tipo) {
        case TTipo::NFCe: return "DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica";
        case TTipo::CTe: return "DACTE - Documento Auxiliar do Conhecimento de Transporte Eletrônico";
        case TTipo::MDFe: return "DAMDFE - Documento Auxiliar do Manifesto Eletrônico de Documentos Fiscais";
        case TTipo::NFSe: return "NFS-e - Nota Fiscal de Serviços Eletrônica";
        case TTipo::CFe: return "Extrato do Cupom Fiscal Eletrônico - SAT";
        default: return "DANFE - Documento Auxiliar da Nota Fiscal Eletrônica";
    }
}

// Leaves out RECEBIDA, ENVIADA and REJEITADA, which have neither a verdict in their favour nor a
// contingency record.
bool Imprimivel(const std::string& situacao) {
    // A document registered in contingency is printed to travel with the goods.
    return situacao == "AUTORIZADA" || situacao == "CANCELADA" || situacao == "ENCERRADA" || situacao == "REGISTRADA" ||
           situacao == "DENEGADA";
}

std::vector<std::string> Enderecos(const std::string& lista) {
    std::vector<std::string> r;
    std::string atual;
    // The added ";" closes the last address, which would otherwise stay in atual. Pieces of
    // nothing but blanks are dropped: "a; ,b" gives "a" and "b".
    for (char c : lista + ";") {
        if (c == ';' || c == ',') {
            if (!rtl::Trim(atual).empty()) r.push_back(rtl::Trim(atual));
            atual.clear();
        } else {
            atual += c;
        }
    }
    return r;
}

// A service's part of the status answer: its three-digit code and a bar,
// blank-padded to a head of 13 characters, then its text. The module reads
// the text from 3, 4 or 13 characters after the marker, blanking bars and
// trimming: each of its readers finds the text whole.
std::string Servico(const std::string& codigo, const std::string& texto) {
    std::string cabeca = codigo + "|";
    // "107|" has 4 characters, so nine blanks follow it before the text begins at position 13.
    cabeca.resize(13, ' ');
    return cabeca + texto;
}

}  // namespace

// Puts everything on a single page: the title, a blank line, then the lines in their order.
std::string PdfDocumento(const std::string& titulo, const std::vector<std::string>& linhas) {
    std::vector<std::string> pagina{titulo, ""};
    pagina.insert(pagina.end(), linhas.begin(), linhas.end());
    return peer::TextPdf({pagina});
}

// Keeps the content under a new random token of 32 hex digits and returns the address that leads
// to it. The extension is part of the address but not of the stored token, so Arquivo has to be
// called with the token alone.
std::string Servidor::Guardar(const std::string& conteudo, const std::string& tipo, const std::string& extensao) {
    std::string token = peer::RandomHex(16);
    db_.Run("INSERT INTO arquivo (token, tipo, conteudo, dh) VALUES (?,?,?,?)", {token, tipo, conteudo, rtl::Now()});
    return urlBase_() + "/ManagerAPIWeb/arquivos/" + token + "." + extensao;
}

std::optional<std::pair<std::string, std::string>> Servidor::Arquivo(const std::string& token) {
    auto r = db_.Query("SELECT tipo, conteudo FROM arquivo WHERE token = ?", {token});
    if (r.empty()) return std::nullopt;
    // The pair is content first and media type second, the reverse of the query's column order.
    return std::make_pair(r.front().Text("conteudo"), r.front().Text("tipo"));
}

// Produces either a PDF, stored through Guardar and answered with its address, or an entry in the
// print queue. A document received from another issuer is looked up before the ones the server
// holds for the login.
std::string Servidor::Imprimir(TTipo tipo, const TParams& p, const TLogin& login) {
    // A failure the control route asked for, once its count of good prints ran out.
    if (const std::string falha = Estado("imprime_falha"); !falha.empty()) {
        // With "2" in the state, two prints pass, leaving "1" and then "0"; the third clears the
        // state and fails, and those after it pass again. The state is written before the failure
        // is raised, otherwise the failure would repeat.
        const std::int64_t resta = rtl::StrToInt64Def(falha, 0);
        GravarEstado("imprime_falha", resta > 0 ? std::to_string(resta - 1) : std::string());
        if (resta <= 0) Falha(tipo, "Falha ao gerar a impressão do documento");
    }
    peer::Row doc;
    // Either parameter asks for a PDF; without one of them the document goes to a printer.
    const bool pdf = rtl::SameText(rtl::Trim(p.Valor("Url")), "1") || rtl::SameText(rtl::Trim(p.Valor("ModoImpressao")), "PDF");
    if (tipo == TTipo::NFSe) {
        // An NFS-e is found through its RPS and not through an access key, so this branch does not
        // ask for one.
        doc = RpsOuFalha(login, p);
    } else {
        std::string chave = p.Exigir({"ChaveNota", "chave"});
        // The DANFE of a document another issuer addressed to the login's company.
        auto recebido = db_.Query("SELECT xml FROM recebido WHERE chave = ? AND cnpj = ?", {rtl::Trim(chave), login.cnpj});
        // Sent to a printer it is a print like any other: the server holds it.
        if (!pdf && !recebido.empty()) return RegistrarImpressao(tipo, rtl::Trim(chave), p);
        // Of a received document the server has just the XML, so every line is read from it and no
        // situation is checked. The number is in nNF or, for a CT-e, in nCT.
        if (pdf && !recebido.empty()) {
            const std::string xml = recebido.front().Text("xml");
            std::vector<std::string> linhas = {
                "Chave de acesso: " + rtl::Trim(chave),
                "Número " + (Tag(xml, "nNF").empty() ? Tag(xml, "nCT") : Tag(xml, "nNF")) + "   Série " + Tag(xml, "serie") +
                    "   Emissão " + Tag(xml, "dhEmi"),
                "Emitente: " + Tag(xml, "xNome") + " - CNPJ " + Tag(xml, "CNPJ"),
                "Protocolo de autorização: " + Tag(xml, "nProt") + " " + Tag(xml, "dhRecbto")};
            PoeTotais(linhas, xml, {"vNF", "vTPrest"});
            linhas.push_back("Documento recebido");
            return Guardar(PdfDocumento(Titulo(tipo), linhas), "application/pdf", "pdf");
        }
        // tipo itself is changed, so that the lookup, the title and the queue entry below all
        // treat the document as a coupon.
        if (tipo == TTipo::NFCe && !Documento(TTipo::NFCe, login.grupo, chave) && Documento(TTipo::CFe, login.grupo, chave))
            tipo = TTipo::CFe;
        doc = DocumentoOuFalha(tipo, login, chave);
    }
    const std::string situacao = doc.Text("situacao");
    // Applies to PDF and printer alike, and comes before either leaves a trace.
    if (!Imprimivel(situacao)) Falha(tipo, "O documento na situação " + situacao + " não pode ser impresso");
    std::string textoLivre = rtl::Trim(p.Valor("TextoLivre"));
    if (pdf) {
        std::vector<std::string> linhas;
        if (tipo == TTipo::NFSe) {
            linhas = {"NFS-e número " + doc.Text("nnota") + "   Código de verificação " + doc.Text("codverificacao"),
                      "RPS " + doc.Text("nrps") + " série " + doc.Text("serie") + "   Emissão " + DataHora(doc["dtemissao"]),
                      "Prestador: CNPJ " + doc.Text("cnpj") + " - " + doc.Text("nomecidade"),
                      "Tomador: " + doc.Text("tomador") + " - " + doc.Text("cpfcnpjtomador"),
                      "Serviço: " + doc.Text("discriminacao"),
                      "Valor dos serviços: " + rtl::FormatFloat("#,##0.00", doc.Real("valor"))};
        } else {
            // The processed XML is preferred; a document registered in contingency has none yet,
            // and the signed one takes its place.
            std::string xml = doc.Text("xmlproc").empty() ? doc.Text("xml") : doc.Text("xmlproc");
            linhas = {"Chave de acesso: " + doc.Text("chave"),
                      "Número " + doc.Text("numero") + "   Série " + doc.Text("serie") + "   Emissão " +
                          DataHora(doc["dtemissao"]),
                      "Emitente: " + Tag(xml, "xNome") + " - CNPJ " + doc.Text("cnpj"),
                      "Protocolo de autorização: " + doc.Text("nprotenvio") + " " + DataHora(doc["dtautorizacao"])};
            PoeTotais(linhas, xml, {"vNF", "vTPrest", "vCarga"});
        }
        linhas.push_back("Situação: " + situacao);
        // In the homologation environment each PDF of an issued document carries this notice.
        if (ambiente_ == "2") linhas.push_back("EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        if (!textoLivre.empty()) linhas.push_back(textoLivre);
        return Guardar(PdfDocumento(Titulo(tipo), linhas), "application/pdf", "pdf");
    }
    // The queue refers to an NFS-e by its row handle and to other documents by their key, the same
    // convention Email uses for its reference.
    return RegistrarImpressao(tipo, tipo == TTipo::NFSe ? doc.Text("handle") : doc.Text("chave"), p);
}

// Writes the queue entry and nothing more; the situation is not looked at here, so a caller that
// needs that check makes it first, as Imprimir does for issued documents.
std::string Servidor::RegistrarImpressao(TTipo tipo, const std::string& referencia, const TParams& p) {
    std::string impressora = rtl::Trim(p.Valor("Impressora"));
    // A missing or unreadable quantity becomes 1.
    std::int64_t quantidade = rtl::StrToInt64Def(rtl::Trim(p.Valor("quantidade")), 1);
    db_.Run("INSERT INTO impressao (visao, chave, destino, impressora, quantidade, texto_livre, dh) VALUES (?,?,?,?,?,?,?)",
            {Info(tipo).visao, referencia, "impressora", impressora, quantidade, rtl::Trim(p.Valor("TextoLivre")),
             rtl::Now()});
    return Linha({"OK", "Documento enviado para a impressora " + (impressora.empty() ? "padrão do Manager eDoc" : impressora)});
}

// Queues a single copy for the destination 'printmanager'. Unlike Imprimir, it takes the kind of
// document from the Visao parameter.
std::string Servidor::PrintManager(const TParams& p, const TLogin& login) {
    std::string chave = p.Exigir({"chave"});
    auto tipo = TipoDaVisao(p.Exigir({"Visao"}));
    // The empty case is tested first because the second test reads the value. NFS-e is refused:
    // this method finds documents by key.
    if (!tipo || *tipo == TTipo::NFSe) Invalido("Visão desconhecida: " + p.Valor("Visao"));
    peer::Row doc = DocumentoOuFalha(*tipo, login, chave);
    if (!Imprimivel(doc.Text("situacao")))
        Falha(*tipo, "O documento na situação " + doc.Text("situacao") + " não pode ser impresso");
    db_.Run("INSERT INTO impressao (visao, chave, destino, quantidade, dh) VALUES (?,?,'printmanager',1,?)",
            {Info(*tipo).visao, chave, rtl::Now()});
    return Linha({"OK", "Documento enviado ao Print Manager"});
}

// Key and CNPJ are reduced to the form in which Imprimir and Xml look them up. There is one row
// per key: receiving the same key again replaces both the company and the XML.
void Servidor::Receber(const std::string& cnpj, const std::string& chave, const std::string& xml) {
    db_.Run("INSERT INTO recebido (chave, cnpj, xml) VALUES (?, ?, ?) "
            "ON CONFLICT(chave) DO UPDATE SET cnpj = excluded.cnpj, xml = excluded.xml",
            {rtl::Trim(chave), peer::OnlyDigits(cnpj), xml});
}

std::string Servidor::Xml(TTipo tipo, const TParams& p, const TLogin& login) {
    std::string chave = p.Exigir({"ChaveNota"});
    // A document received by the login's company, before the ones it issued.
    auto recebido = db_.Query("SELECT xml FROM recebido WHERE chave = ? AND cnpj = ?", {rtl::Trim(chave), login.cnpj});
    if (!recebido.empty()) return recebido.front().Text("xml");
    peer::Row doc = DocumentoOuFalha(tipo, login, chave);
    // A document without a processed XML, for example one still pending, is answered with its
    // signed XML.
    std::string xml = doc.Text("xmlproc");
    return xml.empty() ? doc.Text("xml") : xml;
}

// Records the message and marks the document as mailed. The addresses of all three lists are
// checked before the first write, so one bad address leaves nothing recorded.
std::string Servidor::Email(TTipo tipo, const TParams& p, const TLogin& login) {
    peer::Row doc;
    std::string para, referencia;
    if (tipo == TTipo::NFSe) {
        para = p.Exigir({"EmailTomador"});
        doc = RpsOuFalha(login, p);
        referencia = doc.Text("handle");
    } else {
        para = p.Exigir({"EmailDestinatario"});
        doc = DocumentoOuFalha(tipo, login, p.Exigir({"ChaveNota"}));
        referencia = doc.Text("chave");
    }
    const std::string situacao = doc.Text("situacao");
    // Stricter than printing: documents in REGISTRADA or DENEGADA can be printed but not mailed.
    if (situacao != "AUTORIZADA" && situacao != "CANCELADA" && situacao != "ENCERRADA")
        Falha(tipo, "Somente documentos autorizados ou cancelados são enviados por e-mail (situação " + situacao + ")");
    // Static, so the expression is compiled once. It asks for one "@", no blanks, and a dot with
    // text on both sides after the "@"; regex_match requires the whole address to fit.
    static const std::regex kEndereco(R"([^@\s]+@[^@\s]+\.[^@\s]+)");
    std::vector<std::string> enderecos;
    for (const std::string& lista : {para, p.Valor("EmailCC"), p.Valor("EmailCCo")})
        for (const std::string& e : Enderecos(lista)) {
            if (!std::regex_match(e, kEndereco)) Falha(tipo, "Endereço de e-mail inválido: " + e);
            enderecos.push_back(e);
        }
    // A value such as ";" is not blank, yet holds no address and passes the loop above without an
    // error. The copies do not make up for a missing main recipient.
    if (Enderecos(para).empty()) Falha(tipo, "Nenhum destinatário de e-mail informado");
    db_.Run("INSERT INTO email (visao, referencia, destinatarios, cc, cco, assunto, texto, anexa_pdf, dh)"
            " VALUES (?,?,?,?,?,?,?,?,?)",
            {Info(tipo).visao, referencia, para, p.Valor("EmailCC"), p.Valor("EmailCCo"), p.Valor("Assunto"),
             p.Valor("Texto"), p.Valor("AnexaPDF"), rtl::Now()});
    db_.Run("UPDATE " + Tabela(tipo) + " SET envemail = 'Sim', email = ? WHERE handle = ?", {para, doc.Int("handle")});
    return "OK,E-mail enviado para " + para;
}

// Serves four requests, told apart by the parameters present and tested in this order: certificate
// expiry, the taxed-unit setting, a change of mode, and the current settings when none of these
// applies.
std::string Servidor::ModoOperacao(TTipo tipo, const TParams& p, const TLogin& login) {
    if (p.Tem("GETVENCIMENTOCERTIFICADO")) {
        std::string cnpj = peer::OnlyDigits(p.Valor("CNPJ"));
        // Without a CNPJ in the request, the login's own company is meant.
        const TEmpresa& e = EmpresaDoGrupo(tipo, login, cnpj.empty() ? login.cnpj : cnpj);
        try {
            return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss",
                                       edoc::TCertificado::Carregar(e.certificado, e.senhaCertificado)->Vencimento());
        } catch (const rtl::Exception& ex) {
            Falha(tipo, ex.Message());
        }
    }
    if (p.Tem("ImprimirUnidadeTributada")) {
        std::string v = rtl::Trim(p.Valor("ImprimirUnidadeTributada"));
        if (v != "0" && v != "1") Falha(tipo, "ImprimirUnidadeTributada deve ser 0 ou 1");
        // The setting is kept per group, so companies of one group share it.
        GravarEstado("imprimir_unidade_tributada." + login.grupo, v);
        return Linha({"OK", "ImprimirUnidadeTributada=" + v});
    }
    // A request with GetConfig is a query even when it also carries Modo, and must not change the
    // mode.
    if (p.Tem("Modo") && !p.Tem("GetConfig")) {
        if (Estado("recusar_modo") == "1") Falha(tipo, "Não foi possível alterar o modo de operação do documento");
        SetModo(tipo, p.Valor("Modo"));
        // The answer reads the mode back from the server instead of repeating the parameter.
        return Linha({"OK", "Modo de operação alterado para " + Modo(tipo)});
    }
    const TEmpresa& e = EmpresaDoGrupo(tipo, login, login.cnpj);
    // Numbering is automatic when the company's list contains this document kind's path.
    bool automatico = false;
    for (const std::string& k : e.numeracaoAutomatica) automatico = automatico || k == Info(tipo).caminho;
    return std::string("NumeroAutomatico=") + (automatico ? "1" : "0") + "\r\nModoOperacao=" + Modo(tipo) +
           "\r\nAmbiente=" + ambiente_;
}

// Answers with a text of NAME=value parts followed by a count of the group's documents. An expired
// certificate replaces the whole answer by a message, returned as a normal result; a certificate
// that cannot be loaded is raised as a failure.
std::string Servidor::Status(TTipo tipo, const TLogin& login) {
    const TEmpresa& e = EmpresaDoGrupo(tipo, login, login.cnpj);
    try {
        rtl::TDateTime vencimento = edoc::TCertificado::Carregar(e.certificado, e.senhaCertificado)->Vencimento();
        if (vencimento < rtl::Now())
            return "Certificado vencido em " + rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", vencimento) +
                   ". Renove o certificado digital da empresa " + e.cnpj + ".";
    } catch (const rtl::Exception& ex) {
        Falha(tipo, ex.Message());
    }
    std::string modo = Modo(tipo);
    // A pause shows in the NORMAL part alone; the SCAN part below reports 107 in either case.
    std::string normal = Estado("paralisado") == "1" ? Servico("108", "Serviço Paralisado Momentaneamente (curto prazo)")
                                                     : Servico("107", "Serviço em Operação");
    std::string t = "AMBIENTE=" + std::string(ambiente_ == "1" ? "Produção" : "Homologação") + "|\r\n" +
                    "MODOATUAL=" + (modo == "NORMAL" ? std::string("Normal") : modo) + "|\r\n" + "SCAN=" +
                    Servico("107", "Serviço de contingência em Operação") + "|\r\n" + "NORMAL=" + normal +
                    "|\r\n[Estatística]";
    // Only situations that occur get a line, so a group without documents ends the answer at the
    // [Estatística] heading.
    for (const auto& r : db_.Query("SELECT situacao, COUNT(*) n FROM " + Tabela(tipo) +
                                       " WHERE grupo = ? GROUP BY situacao ORDER BY situacao",
                                   {login.grupo}))
        t += "\r\n" + r.Text("situacao") + "=" + r.Text("n");
    return t;
}

// Looks the taxpayer up in the "cadastro" list of the settings and passes every match to
// RetornoCadastro. A list that is absent or no array counts as no match, and the reply is still
// built.
std::string Servidor::ConsultarCadastro(const TParams& p) {
    // Both sides of the comparison are reduced to digits, so the request and the settings may
    // write the CNPJ with or without punctuation.
    std::string cnpj = peer::OnlyDigits(p.Exigir({"CNPJConsCad"})), uf = rtl::UpperCase(p.Exigir({"UF"}));
    std::vector<nlohmann::json> achados;
    if (const nlohmann::json* cad = cfg_.Find("cadastro"); cad && cad->is_array())
        for (const nlohmann::json& c : *cad)
            if (peer::OnlyDigits(c.value("cnpj", "")) == cnpj && rtl::SameText(c.value("uf", ""), uf)) achados.push_back(c);
    try {
        return RetornoCadastro(cnpj, uf, achados, Carimbo(rtl::Now(), Fuso()), esquemas_);
    } catch (const rtl::Exception& e) {
        // This request carries no document kind, so its failures are reported as those of NF-e.
        Falha(TTipo::NFe, e.Message());
    }
}

}  // namespace manager
