/*
 * Turns the text of an authorised fiscal XML into a checked TAutorizado, writes its raw values in
 * printed form, and fills, lays out and outputs a report template with them. TNo walks the XML,
 * LerAutorizado builds on it, and the impresso functions take its strings and return strings ready
 * for the report's pipelines. With TImpresso, the pipelines are made first with Dados and the
 * template is then loaded with Carregar. Changes to fields, bands, logo and mark come next, and
 * Paginas generates the pages once and keeps them for both ExportarPdf and Imprimir. Failures
 * found here are thrown as EImpressao with a message for the user.
 */
#include "edoc/Impressao.h"

#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "report/Render.h"
#include "report/Report.h"
#include "report/Roles.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "xmldom/XMLDoc.h"

namespace edoc {

// ---- reading ------------------------------------------------------------------------------

TNo TNo::operator[](std::string_view caminho) const {
    // Each turn takes one name off the front of the path: "ide/tpEmis" first finds "ide", then
    // looks for "tpEmis" below it. A name that isn't found leaves n null and ends the walk, so a
    // missing group gives an empty TNo however long the rest of the path is. An empty path returns
    // this same node.
    xmldom::IXMLNodePtr n = n_;
    while (n && !caminho.empty()) {
        size_t barra = caminho.find('/');
        std::string_view nome = caminho.substr(0, barra);
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
        n = n->ChildNodes()->FindNode(nome);
    }
    return TNo(n);
}

// Keeps document order and passes over whatever is not an element, such as the whitespace text or
// comments between tags.
std::vector<TNo> TNo::Elementos() const {
    std::vector<TNo> r;
    if (!n_) return r;
    xmldom::IXMLNodeListPtr filhos = n_->ChildNodes();
    for (int i = 0; i < filhos->Count(); ++i)
        if (xmldom::IXMLNodePtr f = filhos->Nodes(i); f->NodeType() == xmldom::ntElement) r.emplace_back(f);
    return r;
}

std::vector<TNo> TNo::Filhos(std::string_view nome) const {
    std::vector<TNo> r;
    // The vector returned by Elementos is a temporary that lives until the loop ends, so its nodes
    // can be moved out instead of copied.
    for (TNo& f : Elementos())
        if (f.Nome() == nome) r.push_back(std::move(f));
    return r;
}

std::string TNo::Texto() const {
    // An element that holds child elements is a group and not a value, so it answers "" just as a
    // missing one does.
    if (!n_ || !n_->IsTextElement()) return "";
    return n_->Text();
}

std::string TNo::Atributo(std::string_view nome) const {
    // Testing for the attribute first makes a missing one an empty string, so callers can't tell
    // it from one present but empty.
    if (!n_ || !n_->HasAttribute(nome)) return "";
    return rtl::VarToStr(n_->GetAttribute(nome));
}

// The local name leaves out any namespace prefix, so comparisons with it work whichever prefix the
// document uses.
std::string TNo::Nome() const { return n_ ? n_->LocalName() : ""; }

// The checks go from the outside in: well-formed text, root element, signed group, key, then
// protocol. Each relies on what the earlier ones established, and the later messages quote the
// key, so it has to be extracted before the protocol is judged.
TAutorizado LerAutorizado(const std::string& texto, const TTipoAutorizado& tipo) {
    const std::string nomeDoc = tipo.documento;
    auto doc = xmldom::NewXMLDocumentObject();
    try {
        doc->LoadFromXML(texto);
    } catch (const xmldom::EXMLDocError& e) {
        throw EImpressao("XML da " + nomeDoc + " mal formado: " + e.Message());
    }
    // libxml2 sets intSubset when the text carries a DOCTYPE, so this can be tested only after
    // parsing.
    if (doc->Dom()->intSubset) throw EImpressao("XML com declaração de tipo de documento (DOCTYPE) não é aceito");
    TAutorizado a;
    a.xml = doc;
    TNo raiz(doc->DocumentElement());
    TNo prot;
    // A wrapper without a protocol is not refused here: prot stays empty and the document then has
    // to pass the contingency test below, the same as one that came without a wrapper.
    if (raiz.Nome() == tipo.proc) {
        a.documento = raiz[tipo.raiz];
        prot = raiz[std::string(tipo.prot) + "/infProt"];
    } else if (raiz.Nome() == tipo.raiz) {
        a.documento = raiz;
    } else {
        throw EImpressao("O XML não é de uma " + nomeDoc + " autorizada: elemento " + raiz.Nome() + " em vez de " +
                         tipo.proc);
    }
    a.inf = a.documento[tipo.inf];
    if (!a.inf) throw EImpressao(std::string("O XML não tem o grupo ") + tipo.inf + " da " + nomeDoc);
    const std::string id = a.inf.Atributo("Id");
    const std::string_view prefixo = tipo.prefixoId;
    // The key is the Id without its prefix: "NFe" followed by 44 characters leaves those 44. An Id
    // without the prefix, or no Id, becomes an empty key and fails the length test on the next
    // line.
    a.chave = id.compare(0, prefixo.size(), prefixo) == 0 ? id.substr(prefixo.size()) : "";
    if (a.chave.size() != 44) throw EImpressao("Chave de acesso da " + nomeDoc + " inválida: " + id);
    const std::string tpEmis = a.inf("ide/tpEmis");
    const bool emContingencia =
        std::find(tipo.contingencias.begin(), tipo.contingencias.end(), tpEmis) != tipo.contingencias.end();
    // Emission form 4 is left out because its notice applies only while there is no protocol; the
    // end of the function turns it on for that case.
    a.avisoDeContingencia = emContingencia && tpEmis != "4";
    if (prot) {
        const std::string cStat = prot("cStat");
        if (cStat != "100" && cStat != "150")
            throw EImpressao("A " + nomeDoc + " " + a.chave + " não está autorizada: " + cStat + " - " + prot("xMotivo"));
        // The key of the protocol must equal the one in the signed group, otherwise the
        // authorisation of one document could be printed on another.
        if (prot(tipo.campoChave) != a.chave)
            throw EImpressao("O protocolo " + prot("nProt") + " é de outra chave (" + prot(tipo.campoChave) + ") que a da " +
                             nomeDoc + " " + a.chave);
        // Returning here leaves contingencia false even for a contingency form, since the document
        // has its protocol; avisoDeContingencia may still be true from above.
        a.protocolo = prot;
        return a;
    }
    if (!emContingencia)
        throw EImpressao("A " + nomeDoc + " " + a.chave + " não está autorizada: o XML não tem o protocolo de autorização (" +
                         tipo.proc + ")");
    // Reached only by a contingency form with no protocol. From here on a.protocolo is empty, so
    // the printing code must look at contingencia before reading it.
    a.contingencia = true;
    a.avisoDeContingencia = true;
    return a;
}

// ---- values as printed ------------------------------------------------------------------

namespace impresso {

namespace {

// Compares with '0' and '9' directly, so the result doesn't depend on the locale and bytes of
// accented letters are dropped.
std::string Digitos(std::string_view s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Digits placed into a mask ('#' a digit); other lengths print as they are.
std::string Mascara(std::string_view valor, std::string_view mascara) {
    std::string d = Digitos(valor);
    if (size_t(std::count(mascara.begin(), mascara.end(), '#')) != d.size()) return std::string(valor);
    std::string r;
    size_t i = 0;
    for (char c : mascara) r += c == '#' ? d[i++] : c;
    return r;
}

}  // namespace

// Works on the characters of the number, never through a double, so an amount of any length keeps
// its digits. casas must not be negative. With two places "999.995" becomes "1.000,00" and
// "-0.001" becomes "0,00".
std::string Valor(std::string_view decimal, int casas) {
    std::string s = rtl::Trim(std::string(decimal));
    if (s.empty()) return "";
    bool negativo = s[0] == '-';
    if (negativo || s[0] == '+') s.erase(0, 1);
    size_t ponto = s.find('.');
    std::string inteiro = s.substr(0, ponto), fracao = ponto == std::string::npos ? "" : s.substr(ponto + 1);
    if (inteiro.empty()) inteiro = "0";
    // Text that is not a plain decimal, such as one with an exponent or a second point, comes back
    // as it was given instead of being half converted.
    if (Digitos(inteiro) != inteiro || Digitos(fracao) != fracao) return std::string(decimal);
    // Must be decided before the resize below, which cuts off the digit it looks at. The resize
    // also fills short fractions: "5" becomes "50" at two places.
    bool sobe = int(fracao.size()) > casas && fracao[size_t(casas)] >= '5';
    fracao.resize(size_t(casas), '0');
    std::string num = inteiro + fracao;
    // Carries the rounding leftwards over whole and decimal digits together: for "999.995" num is
    // "99999", each 9 turns to 0, and sobe is still set at the end. The 1 is then put in front,
    // giving "100000", which splits into "1000" and "00".
    for (size_t i = num.size(); sobe && i-- > 0;) {
        if (num[i] == '9') {
            num[i] = '0';
        } else {
            ++num[i];
            sobe = false;
        }
    }
    if (sobe) num.insert(0, "1");
    inteiro = num.substr(0, num.size() - size_t(casas));
    fracao = num.substr(num.size() - size_t(casas));
    // Leading zeros go, but one is kept when the whole part is nothing else, so "000.5" prints
    // "0,50".
    size_t zeros = inteiro.find_first_not_of('0');
    inteiro = zeros == std::string::npos ? "0" : inteiro.substr(zeros);
    std::string agrupado;
    for (size_t i = 0; i < inteiro.size(); ++i) {
        // A point goes in where the digits still to come are a multiple of three: in "1234567"
        // that is before the 2 and before the 5, giving "1.234.567".
        if (i && (inteiro.size() - i) % 3 == 0) agrupado += '.';
        agrupado += inteiro[i];
    }
    // Looked at after rounding, so that a small negative amount that rounds to nothing prints
    // without a minus sign.
    bool zero = Digitos(num).find_first_not_of('0') == std::string::npos;
    return (negativo && !zero ? "-" : "") + agrupado + (casas > 0 ? "," + fracao : "");
}

std::string ValorOuZero(std::string_view decimal, int casas) {
    return Valor(rtl::Trim(std::string(decimal)).empty() ? std::string_view("0") : decimal, casas);
}

std::string Cnpj(std::string_view d) { return Mascara(d, "##.###.###/####-##"); }
std::string Cpf(std::string_view d) { return Mascara(d, "###.###.###-##"); }

std::string CnpjCpf(const TNo& g) {
    if (std::string c = g("CNPJ"); !c.empty()) return Cnpj(c);
    // With neither element present the empty text doesn't fit the mask, so the result is "".
    return Cpf(g("CPF"));
}

std::string Cep(std::string_view d) { return Mascara(d, "#####-###"); }

std::string Fone(std::string_view f) {
    std::string d = Digitos(f);
    // Toll-free and shared-cost numbers (0800, 0300...) have no area code.
    if (d.size() == 11 && d[0] == '0' && d.compare(2, 2, "00") == 0) return Mascara(d, "#### ### ####");
    // A phone typed with the trunk prefix ("(041) 3333-8800"): area codes never start with 0.
    if ((d.size() == 11 || d.size() == 12) && d[0] == '0') d.erase(0, 1);
    // Ten digits are area code and eight-digit number, eleven are area code and nine-digit number.
    // The trunk zero has to be gone by now, or "04133338800" would be read as the eleven-digit
    // form.
    if (d.size() == 10) return Mascara(d, "(##) ####-####");
    if (d.size() == 11) return Mascara(d, "(##) #####-####");
    return std::string(f);
}

std::string Data(std::string_view dh) {
    // Only the length and the two dashes are tested; text of another shape prints as it came.
    if (dh.size() < 10 || dh[4] != '-' || dh[7] != '-') return std::string(dh);
    return std::string(dh.substr(8, 2)) + "/" + std::string(dh.substr(5, 2)) + "/" + std::string(dh.substr(0, 4));
}

std::string Hora(std::string_view dh) {
    // The time prints as written, with the offset after it dropped and no conversion between
    // zones. A date alone gives "", which Juntar leaves out, so DataHora then prints just the
    // date.
    return dh.size() >= 19 && dh[10] == 'T' ? std::string(dh.substr(11, 8)) : "";
}

std::string DataHora(std::string_view dh) { return Juntar({Data(dh), Hora(dh)}, " "); }

std::string Chave(std::string_view chave) {
    std::string r;
    for (size_t i = 0; i < chave.size(); ++i) {
        if (i && i % 4 == 0) r += ' ';
        r += chave[i];
    }
    return r;
}

std::string Numero(std::string_view n) {
    // Padding never shortens, so a number of more than nine digits fails the next test and prints
    // as given, while an empty one prints as nine zeros.
    std::string d = rtl::PadLeft(Digitos(n), 9, "0");
    if (d.size() != 9) return std::string(n);
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3);
}

std::string Serie(std::string_view s) { return rtl::PadLeft(Digitos(s), 3, "0"); }

// A part of nothing but spaces counts as empty, yet a part that is kept goes in untrimmed. The
// separator is added only once something has been written, so none leads or trails.
std::string Juntar(const std::vector<std::string>& partes, std::string_view sep) {
    std::string r;
    for (const std::string& p : partes)
        if (!rtl::Trim(p).empty()) r += (r.empty() ? "" : std::string(sep)) + p;
    return r;
}

std::string Somar(const std::vector<std::string>& decimais, int casas) {
    // In units of the last place, so that no binary fraction creeps in.
    long long total = 0;
    // Valor brings each part to the same number of places, so its digits read as a whole number:
    // "0.5" and "1.25" at two places are 50 and 125, and the total 175 is written back as "1.75".
    // Each part is therefore rounded before it is added.
    for (const std::string& d : decimais) {
        std::string v = Valor(d, casas);
        bool negativo = !v.empty() && v[0] == '-';
        long long n = 0;
        for (char c : v)
            if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
        total += negativo ? -n : n;
    }
    std::string d = std::to_string(total < 0 ? -total : total);
    // One digit more than the places guarantees a whole part: a total of 5 at two places becomes
    // "005" and then "0.05".
    d = rtl::PadLeft(d, casas + 1, "0");
    std::string r = d.substr(0, d.size() - size_t(casas)) + (casas ? "." + d.substr(d.size() - size_t(casas)) : "");
    return (total < 0 ? "-" : "") + r;
}

std::string Endereco(const TNo& ender) {
    // The number follows the street after a comma and the complement after a dash; any of the
    // three may be missing without leaving a stray separator.
    return Juntar({Juntar({ender("xLgr"), ender("nro")}, ", "), ender("xCpl")}, " - ");
}

std::string MensagemContingencia(const TAutorizado& a, const char* documento, const char* epec) {
    if (!a.avisoDeContingencia) return "";
    // Form 4 gets this far only without a protocol, since LerAutorizado leaves its notice off when
    // there is one.
    if (a.inf("ide/tpEmis") == "4")
        return std::string(documento) + " impresso em contingência - EPEC regularmente recebida pela " + epec;
    return std::string(documento) + " em contingência - impresso em decorrência de problemas técnicos";
}

std::string Protocolo(const TAutorizado& a, const char* documento, const char* epec) {
    if (a.contingencia) return MensagemContingencia(a, documento, epec);
    return a.protocolo("nProt") + " - " + DataHora(a.protocolo("dhRecbto"));
}

std::string FormaDePagamento(const std::string& tPag) {
    static const std::pair<const char*, const char*> kFormas[] = {
        {"01", "Dinheiro"},          {"02", "Cheque"},           {"03", "Cartão de Crédito"},
        {"04", "Cartão de Débito"},  {"05", "Crédito Loja"},     {"10", "Vale Alimentação"},
        {"11", "Vale Refeição"},     {"12", "Vale Presente"},    {"13", "Vale Combustível"},
        {"15", "Boleto Bancário"},   {"16", "Depósito Bancário"}, {"17", "Pagamento Instantâneo (PIX)"},
        {"18", "Transferência bancária, Carteira Digital"},       {"19", "Programa de fidelidade, Cashback, Crédito Virtual"},
        {"90", "Sem pagamento"},     {"99", "Outros"}};
    for (const auto& [c, d] : kFormas)
        if (tPag == c) return d;
    // A code that is not in the table prints as the code itself, so a new payment form still shows
    // something on paper.
    return tPag;
}

std::string Observacoes(const TNo& grupo, const char* nome) {
    std::vector<std::string> obs;
    for (const TNo& o : grupo.Filhos(nome)) obs.push_back(o.Atributo("xCampo") + ": " + o("xTexto"));
    return Juntar(obs, "; ");
}

std::string InformacoesAdicionais(const std::string& infAdFisco, const std::string& infCpl) {
    return Juntar({infAdFisco.empty() ? "" : "Inf. Fisco: " + infAdFisco, infCpl}, "\n");
}

}  // namespace impresso

// ---- the report ---------------------------------------------------------------------------

std::string CaminhoModelo(const std::string& informado, const std::string& pasta, const char* padrao) {
    std::string c = informado;
    if (rtl::Trim(c).empty()) {
        if (rtl::Trim(pasta).empty())
            throw EImpressao(std::string("Pasta dos modelos de impressão (DiretorioTemplates) não configurada para ") + padrao);
        // The folder's separators are converted before the trailing one is added, so that
        // "modelos\" is seen to end in one already. With "Danfe\retrato.rtm" the result is
        // "modelos/Danfe/retrato.rtm", the second half being converted by the return below.
        c = rtl::IncludeTrailingPathDelimiter(rtl::StringReplace(pasta, "\\", "/", rtl::rfReplaceAll)) + padrao;
    }
    return rtl::StringReplace(c, "\\", "/", rtl::rfReplaceAll);
}

// report_ is created with dono_ as its owner and is not deleted here. It relies on dono_ being
// declared first in the class, as members are initialised in that order.
TImpresso::TImpresso() : dono_(std::make_unique<rtl::TComponent>(nullptr)), report_(new rpt::TppReport(dono_.get())) {}
// Defined here and not in the header because the header only declares rpt::TPage, and destroying
// the vector of pages needs the whole type.
TImpresso::~TImpresso() = default;

// Values go into the rows by position and only the first record gives the field names, so every
// record must list the same fields in the same order. With no records the pipeline exists but has
// neither fields nor rows.
void TImpresso::Dados(const std::string& nome, const std::vector<TRegistro>& registros) {
    auto* p = new rpt::TMemPipeline(report_);
    p->SetName(nome);
    p->UserName = nome;
    if (!registros.empty())
        for (const auto& [campo, valor] : registros.front()) p->Fields.push_back(campo);
    for (const TRegistro& r : registros) {
        std::vector<rtl::Variant> linha;
        for (const auto& [campo, valor] : r) linha.emplace_back(valor);
        p->Rows.push_back(std::move(linha));
    }
}

void TImpresso::Carregar(const std::string& arquivo) {
    if (!rtl::FileExists(arquivo)) throw EImpressao("Modelo de impressão não encontrado: " + arquivo);
    try {
        report_->Template.FileName = arquivo;
        report_->Template.LoadFromFile();
    } catch (const rtl::Exception& e) {
        throw EImpressao("Modelo de impressão " + arquivo + " inválido: " + e.Message());
    }
    // A figure cut at its box is a wrong figure: every one-line field prints
    // in a smaller font rather than cross its box, as far as stays legible
    // (the smallest that keeps a fourteen-character amount whole in the
    // narrowest value column).
    constexpr int kMenorFonte = 5;
    for (int i = 0; i < report_->ComponentCount(); ++i)
        if (auto* t = dynamic_cast<rpt::TDataTextElement*>(report_->Components(i)); t && !t->WordWrap)
            t->ShrinkToHeight = kMenorFonte;
}

namespace {
rpt::TMemPipeline* Pipeline(const rpt::TppReport& r, const std::string& nome) {
    auto* p = dynamic_cast<rpt::TMemPipeline*>(r.FindComponent(nome));
    // Anything but exactly one row is refused, which is what lets Valor and Definir use Rows[0]
    // without a further check.
    if (!p || p->Rows.size() != 1) throw EImpressao("Dados de impressão sem o registro " + nome);
    return p;
}
}  // namespace

std::string TImpresso::Valor(const std::string& pipeline, const std::string& campo) const {
    rpt::TMemPipeline* p = Pipeline(*report_, pipeline);
    for (size_t i = 0; i < p->Fields.size(); ++i)
        if (p->Fields[i] == campo) return rtl::VarToStr(p->Rows[0][i]);
    return "";
}

void TImpresso::Definir(const std::string& pipeline, const std::string& campo, const std::string& valor) {
    rpt::TMemPipeline* p = Pipeline(*report_, pipeline);
    for (size_t i = 0; i < p->Fields.size(); ++i)
        if (p->Fields[i] == campo) {
            p->Rows[0][i] = rtl::Variant(valor);
            return;
        }
    // A field the record lacks is added to the names and to the row together, keeping both the
    // same length so that an index in one holds for the other.
    p->Fields.push_back(campo);
    p->Rows[0].emplace_back(valor);
}

bool TImpresso::Tem(const std::string& nome) const { return report_->FindComponent(nome) != nullptr; }

void TImpresso::Continuar(const std::string& pipeline, const std::string& campo, const std::string& titulo,
                          const std::string& texto) {
    // Juntar drops the old text when it is empty, so the continuation doesn't begin with a blank
    // line.
    Definir(pipeline, campo, impresso::Juntar({Valor(pipeline, campo), titulo + " (CONTINUAÇÃO): " + texto}, "\n"));
}

void TImpresso::Listar(const std::string& memo, const std::string& pipeline, const std::string& campo,
                       const std::vector<std::string>& itens, const std::string& separador,
                       const std::string& continuacao, const std::string& titulo) {
    if (!Tem(memo)) return;
    auto* m = dynamic_cast<rpt::TMemoElement*>(&Elemento(memo));
    if (!m) throw EImpressao("Modelo de impressão: " + memo + " não é um memo: " + report_->Template.FileName);
    std::vector<std::string> lista;
    for (const std::string& i : itens)
        if (!i.empty()) lista.push_back(i);
    // The box must keep its height: the items are measured against it, and a memo that grew would
    // print more than was counted for.
    m->Stretch = false;
    auto cabe = [m](const std::string& t) {
        // The small allowance keeps a text that exactly fills the box from being rejected by
        // floating-point rounding.
        return rpt::MeasureTextHeight(t, m->Font, m->Width, m->WordWrap) <= m->Height + 0.01;
    };
    // As many items as the box holds, one after the other; the place of the
    // first one left out counts them.
    size_t n = lista.size();
    std::string texto = impresso::Juntar(lista, separador);
    // Items are taken off the end one at a time, and the text is measured with its counter, which
    // needs room too. Five items of which two fit beside it give, with ", " between them, "A, B, …
    // +3". If not even one fits, n reaches 0 and only the counter is left.
    while (n > 0 && !cabe(texto)) {
        --n;
        const std::vector<std::string> cabem(lista.begin(), lista.begin() + std::ptrdiff_t(n));
        texto = impresso::Juntar({impresso::Juntar(cabem, separador), "… +" + std::to_string(lista.size() - n)},
                                 separador);
    }
    Definir(pipeline, campo, texto);
    // Nothing was left out, so the continuation field stays untouched; an empty list also ends
    // here, with the field set to "".
    if (n == lista.size()) return;
    const std::vector<std::string> resto(lista.begin() + std::ptrdiff_t(n), lista.end());
    Continuar(pipeline, continuacao, titulo, impresso::Juntar(resto, ", "));
}

rpt::TElement& TImpresso::Elemento(const std::string& nome) {
    auto* e = dynamic_cast<rpt::TElement*>(report_->FindComponent(nome));
    if (!e) throw EImpressao("Modelo de impressão sem o elemento " + nome + ": " + report_->Template.FileName);
    return *e;
}

rpt::TBand& TImpresso::Banda(const std::string& nome) {
    auto* b = dynamic_cast<rpt::TBand*>(report_->FindComponent(nome));
    if (!b) throw EImpressao("Modelo de impressão sem a banda " + nome + ": " + report_->Template.FileName);
    return *b;
}

void TImpresso::Logotipo(const std::string& arquivo) {
    // Checked before any element is changed, so a missing file leaves the template's pictures as
    // they were.
    if (!arquivo.empty() && !rtl::FileExists(arquivo)) throw EImpressao("Logotipo do emitente não encontrado: " + arquivo);
    vcl::TPicture figura;
    if (!arquivo.empty()) figura.LoadFromFile(arquivo);
    for (int i = 0; i < report_->ComponentCount(); ++i)
        if (auto* img = dynamic_cast<rpt::TImageElement*>(report_->Components(i));
            img && rtl::StartsText("Logotipo", img->Name())) {
            img->Picture = figura;
            img->Visible = !arquivo.empty();
        }
}

// Replaces the earlier mark, and has to be called before the first Paginas, which draws it into
// the pages it keeps.
void TImpresso::MarcaDagua(const std::string& texto) { marca_ = texto; }

double PosicaoDaMarca(const rpt::TPage& p, double altura, double margemTopo, double margemBase) {
    // What the page prints across its height: a box without fill only by
    // its edges, so that the mark may sit inside an empty frame.
    std::vector<std::pair<double, double>> ocupado;
    for (const rpt::TPageItem& it : p.Items) {
        // An item may have a negative height, so its two edges are put in order first.
        const double y0 = std::min(it.Y, it.Y + it.H), y1 = std::max(it.Y, it.Y + it.H);
        const bool moldura = (it.Kind == rpt::TItemKind::Rect || it.Kind == rpt::TItemKind::RoundRect ||
                              it.Kind == rpt::TItemKind::Ellipse) &&
                             it.BrushColor == vcl::clNone;
        if (moldura) {
            // A frame occupies only a strip of one pen width, at least 1, on each side of its top
            // and bottom edges.
            const double pena = std::max(it.PenWidth, 1.0);
            ocupado.emplace_back(y0 - pena, y0 + pena);
            ocupado.emplace_back(y1 - pena, y1 + pena);
        } else {
            ocupado.emplace_back(y0, y1);
        }
    }
    auto livre = [&](double y) {
        for (const auto& [a, b] : ocupado)
            if (a < y + altura && b > y) return false;
        return true;
    };
    // Across the middle when nothing prints there; otherwise in the tallest
    // clear stretch that holds it, so that no figure lies under its grey.
    const double meio = p.Height * 0.55;
    if (livre(meio)) return meio;
    // Sorted by top edge so that one pass finds the gaps. On a page 100 high with margins of 5 and
    // items at 0-20 and 50-80, the gaps are 20-50 and 80-95; a mark 10 high is centred in the
    // first, with its top at 30.
    std::sort(ocupado.begin(), ocupado.end());
    double inicio = margemTopo, melhor = -1, folga = 0;
    auto vao = [&](double fim) {
        if (fim - inicio > folga) {
            folga = fim - inicio;
            melhor = inicio;
        }
    };
    for (const auto& [a, b] : ocupado) {
        if (a > inicio) vao(a);
        // Taking the larger value matters for nested or overlapping items: a short one inside a
        // tall one must not move the start of the next gap back up.
        inicio = std::max(inicio, b);
    }
    vao(p.Height - margemBase);
    return folga >= altura ? melhor + (folga - altura) / 2 : meio;
}

void TImpresso::Homologacao(const TAutorizado& a) {
    if (a.inf("ide/tpAmb") == "2") MarcaDagua("SEM VALOR FISCAL\nAMBIENTE DE HOMOLOGAÇÃO");
}

// Needs the template loaded, as the bands are looked up now and kept by pointer in the event. A
// name that is missing throws here, before either event is set.
void TImpresso::PaginasSeguintes(const std::vector<std::string>& seguintes, const std::vector<std::string>& primeira) {
    // The page header's event runs first on every page, hidden or not.
    std::vector<rpt::TBand*> depois, antes;
    for (const std::string& b : seguintes) depois.push_back(&Banda(b));
    for (const std::string& b : primeira) antes.push_back(&Banda(b));
    rpt::TBand* cabecalho = report_->FindBand(rpt::btPageHeader);
    if (!cabecalho) throw EImpressao("Modelo de impressão sem cabeçalho de página: " + report_->Template.FileName);
    // Both events share this counter, which has to outlive this call. The report's own event sets
    // it back to 0, so a second run of the report starts at page 1 again.
    auto pagina = std::make_shared<int>(0);
    report_->BeforePrint = [pagina](vcl::TObject*) { *pagina = 0; };
    cabecalho->BeforePrint = [pagina, depois, antes](vcl::TObject*) {
        ++*pagina;
        for (rpt::TBand* b : depois) b->Visible = *pagina > 1;
        for (rpt::TBand* b : antes) b->Visible = *pagina == 1;
    };
}

// The first call generates and the result is kept, so fields, bands or marks changed afterwards
// don't reach the pages.
const std::vector<rpt::TPage>& TImpresso::Paginas() {
    if (gerado_) return paginas_;
    report_->Generate();
    paginas_ = report_->Pages();
    if (ajustar_)
        for (rpt::TPage& p : paginas_) {
            // The lowest edge of any item plus the bottom margin becomes the height, and never
            // more than the page already had. This comes before the mark is placed, so that the
            // mark is positioned on the shortened page.
            double fim = 0;
            for (const rpt::TPageItem& it : p.Items) fim = std::max(fim, it.Y + std::max(it.H, 0.0));
            p.Height = std::min(p.Height, fim + report_->Page.MarginBottom);
        }
    // The first line large, the others smaller below it.
    std::vector<std::string> linhas;
    for (std::string_view resto = marca_; !resto.empty();) {
        size_t q = resto.find('\n');
        linhas.emplace_back(resto.substr(0, q));
        resto = q == std::string_view::npos ? std::string_view() : resto.substr(q + 1);
    }
    for (rpt::TPage& p : paginas_) {
        std::vector<rpt::TPageItem> marca;
        double total = 0;
        // The block's height uses the same line sizes as the drawing below and must change along
        // with it. On a page 780 wide the first line takes 60 x 1.3 = 78 and the second 26 x 1.3 =
        // 33.8, 111.8 in all.
        for (size_t i = 0; i < linhas.size(); ++i) total += (i == 0 ? p.Width / 13 : p.Width / 30) * 1.3;
        double y = PosicaoDaMarca(p, total, report_->Page.MarginTop, report_->Page.MarginBottom);
        for (size_t i = 0; i < linhas.size(); ++i) {
            const double altura = i == 0 ? p.Width / 13 : p.Width / 30;
            rpt::TPageItem m;
            m.Kind = rpt::TItemKind::Text;
            m.Text = linhas[i];
            m.Font.Name = "Arial";
            m.Font.Style.Include(vcl::fsBold);
            // By the VCL convention a negative height is that of the characters alone, without the
            // leading above them.
            m.Font.SetHeight(-int(altura));
            m.Font.Color = vcl::TColor(0xD0D0D0);
            m.Alignment = vcl::taCenter;
            m.X = 0;
            m.W = p.Width;
            m.Y = y;
            m.H = altura * 1.3;
            y += m.H;
            marca.push_back(std::move(m));
        }
        // The mark goes in front of the page's own items so that they are drawn over it.
        p.Items.insert(p.Items.begin(), marca.begin(), marca.end());
    }
    gerado_ = true;
    return paginas_;
}

void TImpresso::ExportarPdf(const std::string& arquivo) {
    // The pages are made before the temporary file, so a failure while generating leaves nothing
    // on disk.
    const std::vector<rpt::TPage>& pag = Paginas();
    // In the target's own folder, so that the final rename stays within one file system and
    // replaces the target in a single step. mkstemp needs the six X at the very end and writes the
    // name it chose over them.
    std::string temp = rtl::ExtractFilePath(arquivo) + "." + rtl::ExtractFileName(arquivo) + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw EImpressao("Não foi possível criar o arquivo " + arquivo);
    // The permissions of a file made the ordinary way, not mkstemp's private ones.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
    ::close(fd);
    try {
        rpt::RenderPdf(pag, temp);
    } catch (const rtl::Exception& e) {
        rtl::DeleteFile(temp);
        throw EImpressao("Não foi possível gravar o arquivo " + arquivo + ": " + e.Message());
    }
    if (std::rename(temp.c_str(), arquivo.c_str()) != 0) {
        rtl::DeleteFile(temp);
        throw EImpressao("Não foi possível gravar o arquivo " + arquivo);
    }
}

void TImpresso::Imprimir(const std::string& impressora) {
    // Printing uses the same kept pages as the PDF, so both show the same content whichever is
    // asked for first.
    const std::vector<rpt::TPage>& pag = Paginas();
    try {
        rpt::PrintPages(pag, impressora);
    } catch (const rtl::Exception& e) {
        throw EImpressao("Falha ao imprimir na impressora " + (impressora.empty() ? std::string("padrão") : impressora) +
                         ": " + e.Message());
    }
}

void VerificarExportacao(int formato, const std::string& arquivo) {
    if (formato != 1) throw EImpressao("Formato de exportação não suportado: " + std::to_string(formato) + " (1: PDF)");
    if (rtl::Trim(arquivo).empty()) throw EImpressao("Arquivo de destino da exportação não informado");
}

}  // namespace edoc
