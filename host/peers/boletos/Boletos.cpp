/*
 * Answers the REST calls for bank slips and keeps slips and print protocols in two SQL tables. API
 * requests pass through Authorize, which records them and settles the payee, before one of five
 * handlers works on that payee's rows. Include checks and stores slips, Status reads them back,
 * RequestPrint ties ids to a protocol, Download counts the protocol's polls down and then builds
 * the PDF, and Discard deletes rows. A slip's situation word links these steps, since it decides
 * what can be printed or discarded. Control routes and public setters change that word, the poll
 * count and the pending refusal.
 */
#include "Boletos.h"

#include <cctype>
#include <cstdio>
#include <regex>
#include <stdexcept>

#include "../lib/Text.h"
#include "rtl/CNumbers.h"
#include "rtl/CodePage.h"

namespace boletos {

using nlohmann::json;
using peer::Row;

namespace {

void Send(httplib::Response& res, int status, const json& body) {
    // The service answers in ASCII; the module turns the \u escapes back.
    peer::SendJson(res, status, body, /*asciiOnly=*/true);
}

// The error shape for a request refused as a whole. Include builds its own entries for single
// slips that fail inside an accepted request.
json Failure(const std::string& message) { return {{"_status", "erro"}, {"_mensagem", message}}; }

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, and a char holding part of a UTF-8 letter can be negative.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Members are found whatever their case: the service takes "SacadoEnderecoUf"
// and "SacadoEnderecoUF", "titulocodprotesto" and "TituloCodProtesto" alike.
const json* Member(const json& obj, const std::string& name) {
    // A list or a plain value has no member names, and asking its iterator for a key would throw,
    // so callers get null here instead.
    if (!obj.is_object()) return nullptr;
    std::string want = Lower(name);
    // If an object spells the same name in two ways, the first one in its iteration order wins.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (Lower(it.key()) == want) return &it.value();
    return nullptr;
}

// Absent and null members both read as empty text, so the checks for required fields need no
// separate null test. Numbers go through dump, so the JSON number 341 compares equal to the text
// "341".
std::string AsText(const json* v) {
    if (!v || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    return v->dump();
}

// Cuts spaces at both ends, not tabs or line breaks. A value made only of spaces comes back empty
// and so fails the required-field checks just like a missing one.
std::string Text(const json& obj, const std::string& name) {
    std::string s = AsText(Member(obj, name));
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Makes numbers comparable whatever their padding or punctuation: "0012-3" becomes "00123" and
// then "123". Zeros alone, or a text without digits, give "0", so the result is never empty.
std::string NoLeadingZeros(std::string s) {
    s = peer::OnlyDigits(s);
    size_t nz = s.find_first_not_of('0');
    return nz == std::string::npos ? "0" : s.substr(nz);
}

// The pattern fixes the widths, so 1/2/2024 fails while 01/02/2024 passes, and stoi below only
// ever sees two or four digits.
bool ValidDate(const std::string& s) {
    std::smatch m;
    if (!std::regex_match(s, m, std::regex(R"((\d{2})/(\d{2})/(\d{4}))"))) return false;
    int d = std::stoi(m[1]), mo = std::stoi(m[2]), y = std::stoi(m[3]);
    // February is listed with 29 days; the last line then takes 29/02 away from years that are not
    // leap years. 29/02/2023 fails there, 29/02/2000 passes through the rule for multiples of 400,
    // and 29/02/1900 fails.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1 || d > days[mo - 1]) return false;
    return !(mo == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)));
}

// An amount as the service takes it: "1.234,50", "1234,5", "10" or a JSON number.
double Amount(const json* v) {
    // Zero stands for every amount that is missing or unreadable; Include turns it into a field
    // error by asking for more than zero.
    if (!v) return 0;
    if (v->is_number()) return v->get<double>();
    std::string s = AsText(v);
    // In a text a dot can only separate groups of three digits, so "12.34" does not match and
    // gives 0, whereas the JSON number 12.34 was already returned as it is.
    if (!std::regex_match(s, std::regex(R"((\d{1,3}(\.\d{3})*|\d+)(,\d{1,2})?)"))) return 0;
    std::string plain;
    // Dots are dropped and the comma becomes the decimal point: "1.234,50" turns into "1234.50".
    for (char c : s)
        if (c != '.') plain += c == ',' ? '.' : c;
    return rtl::CStod(plain);
}

// Writes an amount the Brazilian way. For 1234567.5 the fixed text is "1234567.50"; a dot goes in
// wherever the count of characters left is a multiple of three, here before the second and fifth
// digits, which gives "1.234.567,50". The test on i keeps a dot from leading the number.
std::string Reais(double v) {
    std::string s = rtl::CFixed(v, 2), out;
    auto dot = s.find('.');
    std::string whole = s.substr(0, dot);
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i && (whole.size() - i) % 3 == 0) out += '.';
        out += whole[i];
    }
    return out + "," + s.substr(dot + 1);
}

// The slip fields the status query gives back besides its state.
const char* const kEcho[] = {"TituloNossoNumero",     "TituloNumeroDocumento", "TituloValor",
                             "TituloDataVencimento",  "SacadoNome",            "SacadoCPFCNPJ",
                             "CedenteContaCodigoBanco", "CedenteContaNumero",  "CedenteConvenioNumero"};

// Joins the row's current state with fields read from the slip's stored JSON. Each echoed field is
// present in the answer, as an empty text when the slip lacked it, and numbers come out as text.
json SlipState(const Row& r) {
    json slip = json::parse(r.Text("doc"));
    json out = {{"idintegracao", r.Text("id")}, {"situacao", r.Text("situacao")}, {"motivo", r.Text("motivo")}};
    for (const char* k : kEcho) out[k] = Text(slip, k);
    return out;
}

// Builds one line from the parts that are filled in, for example "Rua A, 10 - Centro - Campo
// Grande/MS - CEP 79002000". Empty street, complement and district are left out; the city and CEP
// parts hold fixed characters, so they appear even when their fields are empty.
std::string Address(const json& s) {
    std::string street = Text(s, "SacadoEnderecoLogradouro"), out;
    if (std::string n = Text(s, "SacadoEnderecoNumero"); !n.empty()) street += ", " + n;
    for (const std::string& part : {street, Text(s, "SacadoEnderecoComplemento"), Text(s, "SacadoEnderecoBairro"),
                                    Text(s, "SacadoEnderecoCidade") + "/" + Text(s, "SacadoEnderecoUF"),
                                    "CEP " + Text(s, "SacadoEnderecoCEP")})
        if (!part.empty()) out += (out.empty() ? "" : " - ") + part;
    return out;
}

// The ids of a request: strings, or numbers for ids that read as numbers.
std::vector<std::string> Ids(const json& list) {
    std::vector<std::string> ids;
    for (const json& v : list) ids.push_back(AsText(&v));
    return ids;
}

}  // namespace

Boletos::Boletos(const peer::Settings& settings, const std::string& dbPath) : Service("fat-boletos", settings, dbPath) {
    // IF NOT EXISTS lets the service start again on a database that already holds slips. The doc
    // column keeps the slip's JSON, from which Status and Download read the fields that have no
    // column of their own.
    Db().Script(R"(
        CREATE TABLE IF NOT EXISTS slip (id TEXT PRIMARY KEY, cedente TEXT, banco TEXT, conta TEXT, convenio TEXT,
                                         nosso_numero TEXT, situacao TEXT, motivo TEXT, doc TEXT, created_at REAL);
        CREATE TABLE IF NOT EXISTS protocol (protocolo TEXT PRIMARY KEY, cedente TEXT, tipo INTEGER, ids TEXT,
                                             polls_left INTEGER);
    )");
    processingPolls_ = static_cast<int>(settings.Integer("processing_polls", 0));
    std::vector<peer::Listener*> service{&AddListener("service", std::nullopt)};
    // With the tls setting present, a second listener gets the same four routes as the plain one
    // through the loop below.
    if (auto tls = peer::TlsFromSettings(settings, "tls")) service.push_back(&AddListener("service-tls", tls));
    peer::Listener& print = AddListener("print", std::nullopt);

    using Op = void (Boletos::*)(const httplib::Request&, httplib::Response&, const std::string&);
    // Wraps a handler so that it runs only after Authorize has accepted the request. Include and
    // Download rely on this: they use the result of Cedente without a null test. A new API route
    // must go through this wrapper too.
    auto authorized = [this](Op op) {
        return [this, op](const httplib::Request& req, httplib::Response& res) {
            std::string cedente;
            if (Authorize(req, res, cedente)) (this->*op)(req, res, cedente);
        };
    };
    for (peer::Listener* l : service) {
        Route(*l, "GET", "/api/v1/boletos", authorized(&Boletos::Status));
        Route(*l, "POST", "/api/v1/boletos/lote", authorized(&Boletos::Include));
        Route(*l, "POST", "/api/v1/boletos/impressao/lote", authorized(&Boletos::RequestPrint));
        Route(*l, "POST", "/api/v1/boletos/descarta/lote", authorized(&Boletos::Discard));
    }
    // The group in the pattern captures the protocol, which Download reads as matches[1].
    Route(print, "GET", R"(/api/v1/boletos/impressao/lote/([^/]+))", authorized(&Boletos::Download));

    ControlRoute("POST", "/_peer/situation", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = peer::ParseJson(req.body);
        if (!body || !body->contains("idintegracao") || !body->contains("situacao"))
            return Error(res, 400, "idintegracao e situacao são obrigatórios");
        // Run's result is compared with 0 to tell an unknown id. The situation word is stored
        // unchecked, so a word that the handlers do not compare against simply makes a slip that
        // cannot be discarded.
        if (Db().Run("UPDATE slip SET situacao = ?, motivo = ? WHERE id = ?",
                     {(*body)["situacao"].get<std::string>(), body->value("motivo", ""),
                      AsText(&(*body)["idintegracao"])}) == 0)
            return Error(res, 404, "boleto inexistente");
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/processing", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = peer::ParseJson(req.body);
        if (!body || !body->contains("polls")) return Error(res, 400, "polls é obrigatório");
        processingPolls_ = (*body)["polls"].get<int>();
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/refuse", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = peer::ParseJson(req.body);
        if (!body || !body->contains("motivo") || !(*body)["motivo"].is_string())
            return Error(res, 400, "motivo é obrigatório");
        refusal_ = (*body)["motivo"].get<std::string>();
        res.status = 204;
    });
}

void Boletos::Error(httplib::Response& res, int status, const std::string& message) { Send(res, status, Failure(message)); }

// Does the work of the situation control route for callers in the same process; an unknown id
// raises an exception here instead of a 404.
void Boletos::SetSituation(const std::string& id, const std::string& situacao, const std::string& motivo) {
    Locked([&] {
        if (Db().Run("UPDATE slip SET situacao = ?, motivo = ? WHERE id = ?", {situacao, motivo, id}) == 0)
            throw std::runtime_error("boleto inexistente: " + id);
    });
}

void Boletos::SetProcessingPolls(int polls) {
    Locked([&] { processingPolls_ = polls; });
}

void Boletos::RefuseNextInclusion(const std::string& motivo) {
    Locked([&] { refusal_ = motivo; });
}

// Returns a pointer into the settings, not a copy. An empty cnpj is turned away first because an
// entry without "cnpj" reads as empty and would otherwise match a request that lacks the header.
const json* Boletos::Cedente(const std::string& cnpj) const {
    const json* list = Config().Find("cedentes");
    if (!list || !list->is_array() || cnpj.empty()) return nullptr;
    for (const json& c : *list)
        if (c.value("cnpj", "") == cnpj) return &c;
    return nullptr;
}

// Hands out a copy made under the lock, so the caller can go through it while new requests are
// still being recorded.
std::vector<Boletos::Received> Boletos::Requests() {
    return Locked([&] { return received_; });
}

// The request is recorded before any check, so Requests also shows the calls that were refused. On
// success cedente holds the header's value, which the handlers then use in their queries; on
// failure the 401 answer is already written and the handler must not run.
bool Boletos::Authorize(const httplib::Request& req, httplib::Response& res, std::string& cedente) {
    // Requests arrive on the listeners' threads.
    Locked([&] { received_.push_back({req.method, req.target, req.body}); });
    // The client authenticates with an empty user name and password ("" + ":" + "").
    if (req.get_header_value("Authorization") != "Basic Og==") {
        Send(res, 401, Failure("Autenticação básica ausente ou inválida."));
        return false;
    }
    if (!peer::SameSecret(req.get_header_value("cnpj-sh"), Config().Text("software_house.cnpj")) ||
        !peer::SameSecret(req.get_header_value("token-sh"), Config().Text("software_house.token"))) {
        Send(res, 401, Failure("Software house não autorizada: verifique os cabeçalhos cnpj-sh e token-sh."));
        return false;
    }
    cedente = req.get_header_value("cnpj-cedente");
    if (!Cedente(cedente)) {
        Send(res, 401, Failure("Cedente " + cedente + " não encontrado para esta software house."));
        return false;
    }
    return true;
}

// Works in two passes. The first checks the account of every slip and refuses the whole request at
// the first problem, before anything is stored. The second judges slips one by one, so good and
// bad slips can share one answer with status 200.
void Boletos::Include(const httplib::Request& req, httplib::Response& res, const std::string& cedente) {
    // The body is in the ANSI code page, while the JSON parser expects UTF-8, so the conversion
    // has to come before parsing.
    auto body = peer::ParseJson(rtl::FromAnsi(req.body));
    if (!body || !body->is_array() || body->empty())
        return Send(res, 400, Failure("O corpo da requisição deve ser uma lista de boletos em JSON."));
    // This local copy must outlive both passes, because accounts holds pointers into it.
    const json contas = Cedente(cedente)->value("contas", json::array());

    // The account of every slip first: without it the service takes none of them.
    std::vector<const json*> accounts;
    for (const json& slip : *body) {
        std::string banco = Text(slip, "CedenteContaCodigoBanco"), conta = Text(slip, "CedenteContaNumero"),
                    convenio = Text(slip, "CedenteConvenioNumero");
        // Text gives an empty value for an entry that is not an object, so reading the three
        // fields above does no harm before this test.
        if (!slip.is_object() || banco.empty() || conta.empty() || convenio.empty())
            return Send(res, 400, Failure("Os campos CedenteContaNumero, CedenteContaCodigoBanco e "
                                          "CedenteConvenioNumero são obrigatórios."));
        const json* account = nullptr;
        // Bank and account are compared as bare numbers, so "00123" finds an account configured as
        // "123". There is no break: if several entries match, the last one is taken.
        for (const json& c : contas)
            if (NoLeadingZeros(c.value("banco", "")) == NoLeadingZeros(banco) &&
                NoLeadingZeros(c.value("conta", "")) == NoLeadingZeros(conta))
                account = &c;
        if (!account)
            return Send(res, 400, Failure("Conta " + conta + " do banco " + banco + " não cadastrada para o cedente."));
        bool known = false;
        for (const json& c : account->value("convenios", json::array())) known = known || AsText(&c) == convenio;
        if (!known) return Send(res, 400, Failure("Convênio " + convenio + " não cadastrado na conta " + conta + "."));
        // The number match above is lenient, this one is not: bank "1" finds an account of bank
        // "001" but is refused here because it does not have three characters. The check digit
        // must equal the configured text exactly.
        if (banco.size() != 3 || Text(slip, "CedenteContaNumeroDV") != account->value("dv", ""))
            return Send(res, 403, Failure("Número do banco, conta e/ou dígito verificador inválidos."));
        // One entry for each slip in body order, so accounts[i] in the second pass belongs to slip
        // i.
        accounts.push_back(account);
    }

    json sucesso = json::array(), falha = json::array();
    for (size_t i = 0; i < body->size(); ++i) {
        const json& slip = (*body)[i];
        // Errors are gathered by field name, so one answer reports every field at fault instead of
        // only the first.
        json erros = json::object();
        if (!peer::ValidCpfCnpj(peer::OnlyDigits(Text(slip, "SacadoCPFCNPJ"))))
            erros["SacadoCPFCNPJ"] = "CPF/CNPJ do sacado inválido.";
        for (const char* k : {"SacadoNome", "SacadoEnderecoLogradouro", "SacadoEnderecoCidade", "TituloNumeroDocumento"})
            if (Text(slip, k).empty()) erros[k] = std::string("Campo ") + k + " obrigatório.";
        if (!std::regex_match(Text(slip, "SacadoEnderecoUF"), std::regex("[A-Za-z]{2}")))
            erros["SacadoEnderecoUF"] = "UF do sacado inválida.";
        if (peer::OnlyDigits(Text(slip, "SacadoEnderecoCEP")).size() != 8)
            erros["SacadoEnderecoCEP"] = "CEP do sacado inválido.";
        for (const char* k : {"TituloDataEmissao", "TituloDataVencimento"})
            if (!ValidDate(Text(slip, k))) erros[k] = std::string("Data inválida em ") + k + ", use dd/mm/aaaa.";
        if (Amount(Member(slip, "TituloValor")) <= 0) erros["TituloValor"] = "Valor do título inválido.";
        std::string nosso = Text(slip, "TituloNossoNumero");
        // Bank and account are taken from the settings and not from the slip. Rows therefore hold
        // one spelling, and the duplicate search finds them however the client padded the numbers.
        std::string banco = accounts[i]->value("banco", ""), conta = accounts[i]->value("conta", ""),
                    convenio = Text(slip, "CedenteConvenioNumero");
        // A nosso número must consist of digits only. It is searched without leading zeros, the
        // same form the insert uses, so "000123" collides with a stored "123".
        if (nosso.empty() || peer::OnlyDigits(nosso) != nosso)
            erros["TituloNossoNumero"] = "Nosso número inválido.";
        else if (!Db().Query("SELECT 1 FROM slip WHERE cedente = ? AND banco = ? AND conta = ? AND convenio = ?"
                             " AND nosso_numero = ?",
                             {cedente, banco, conta, convenio, NoLeadingZeros(nosso)})
                      .empty())
            erros["TituloNossoNumero"] = "Já existe boleto com este nosso número.";

        // A refusal of the bank stands for the slip's field errors.
        std::optional<std::string> recusa;
        // The swap takes the pending refusal and leaves refusal_ empty, so it hits one slip. A
        // slip with field errors does not use it up; it waits for the next one without errors.
        if (erros.empty()) recusa.swap(refusal_);
        std::string id = peer::RandomAlnum(9), situacao = erros.empty() && !recusa ? "SALVO" : "FALHA", motivo;
        for (auto it = erros.begin(); it != erros.end(); ++it) motivo += (motivo.empty() ? "" : " ") + it->get<std::string>();
        if (recusa) motivo = *recusa;
        // A failed slip is kept too, so that its id can be asked for and
        // discarded; a second slip of a nosso número is refused without one.
        const bool duplicado = erros.contains("TituloNossoNumero") && !nosso.empty() && peer::OnlyDigits(nosso) == nosso;
        // A failed slip is stored with an empty nosso número, so the number stays free and a
        // corrected slip can be sent with it. A duplicate gets no row, which is why its id is
        // taken out of the answer below.
        if (!duplicado)
            Db().Run("INSERT INTO slip (id, cedente, banco, conta, convenio, nosso_numero, situacao, motivo, doc, created_at)"
                 " VALUES (?,?,?,?,?,?,?,?,?,?)",
                 {id, cedente, banco, conta, convenio, situacao == "SALVO" ? NoLeadingZeros(nosso) : std::string(), situacao,
                  motivo, slip.dump(), peer::UnixNow()});
        json data = {{"idintegracao", id},
                     {"situacao", situacao},
                     {"TituloNumeroDocumento", Text(slip, "TituloNumeroDocumento")},
                     {"TituloNossoNumero", nosso},
                     {"CedenteContaCodigoBanco", banco},
                     {"CedenteContaNumero", conta},
                     {"CedenteConvenioNumero", convenio}};
        if (duplicado) data.erase("idintegracao");
        if (recusa)
            falha.push_back({{"_status", "falha"}, {"_mensagem", *recusa}, {"_dados", data}});
        else if (erros.empty())
            sucesso.push_back(data);
        else
            falha.push_back({{"_status", "falha"},
                             {"_mensagem", "Falha ao salvar o boleto."},
                             {"_dados", data},
                             {"_erro", {{"erros", erros}}}});
    }
    // One failed slip is enough to make the overall word "falha", even when others were saved.
    // Clients have to read both lists.
    Send(res, 200,
         {{"_status", falha.empty() ? "sucesso" : "falha"},
          {"_mensagem", std::to_string(sucesso.size()) + " boleto(s) salvo(s), " + std::to_string(falha.size()) +
                            " com falha."},
          {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
}

// Takes a comma-separated list of ids. Ids that do not exist or belong to another payee are left
// out of the answer without an error, so it can be shorter than the list.
void Boletos::Status(const httplib::Request& req, httplib::Response& res, const std::string& cedente) {
    std::string ids;
    // The parameter name matches in any case; if it is repeated, the last value visited replaces
    // the earlier ones.
    for (const auto& [name, value] : req.params)
        if (Lower(name) == "idintegracao") ids = value;
    json dados = json::array();
    size_t start = 0;
    // With "a,b" the first round cuts at 1 and sets start to 2, and the second finds no comma and
    // leaves the loop. The <= admits a trailing comma: start then equals the length and substr
    // gives an empty id, which is looked up like any other.
    while (start <= ids.size() && !ids.empty()) {
        size_t comma = ids.find(',', start);
        std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto rows = Db().Query("SELECT * FROM slip WHERE id = ? AND cedente = ?", {id, cedente});
        if (!rows.empty()) dados.push_back(SlipState(rows.front()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    Send(res, 200, {{"_status", "sucesso"}, {"_mensagem", ""}, {"_dados", dados}});
}

// All ids are checked before anything is written. One unknown id ends the request with 404, and
// failed slips are collected so that the answer names them together.
void Boletos::RequestPrint(const httplib::Request& req, httplib::Response& res, const std::string& cedente) {
    auto body = peer::ParseJson(rtl::FromAnsi(req.body));
    const json* list = body ? Member(*body, "Boletos") : nullptr;
    if (!list || !list->is_array() || list->empty())
        return Send(res, 400, Failure("Informe em Boletos a lista de IdIntegracao a imprimir."));
    const json* tipo = Member(*body, "TipoImpressao");
    // The member may be missing, which is stored as 0, but a text, a null or a negative number is
    // refused.
    if (tipo && !(tipo->is_number_integer() && tipo->get<long long>() >= 0))
        return Send(res, 400, Failure("TipoImpressao inválido."));
    std::vector<std::string> ids = Ids(*list);
    json failed = json::array();
    for (const std::string& id : ids) {
        auto rows = Db().Query("SELECT * FROM slip WHERE id = ? AND cedente = ?", {id, cedente});
        if (rows.empty()) return Send(res, 404, Failure("Boleto " + id + " não encontrado."));
        if (rows.front().Text("situacao") == "FALHA") failed.push_back(SlipState(rows.front()));
    }
    if (!failed.empty())
        return Send(res, 200,
                    {{"_status", "erro"},
                     {"_mensagem", "Boleto(s) em situação de FALHA não podem ser impressos."},
                     {"_dados", failed}});
    // Lower-case hex: the module looks for "FALHA" and "PROCESSANDO" anywhere in this answer.
    std::string protocolo = peer::RandomHex(8);
    // The protocol takes its own copy of the poll count, so a later change of processingPolls_
    // affects only protocols made after it. The ids are kept as a JSON list, in the order of the
    // request, which becomes the page order.
    Db().Run("INSERT INTO protocol (protocolo, cedente, tipo, ids, polls_left) VALUES (?,?,?,?,?)",
             {protocolo, cedente, std::int64_t{tipo ? tipo->get<long long>() : 0}, json(ids).dump(),
              std::int64_t{processingPolls_}});
    // Only SALVO moves on to EMITIDO. A slip printed again after its situation was changed keeps
    // that newer word.
    for (const std::string& id : ids) Db().Run("UPDATE slip SET situacao = 'EMITIDO' WHERE id = ? AND situacao = 'SALVO'", {id});
    Send(res, 200,
         {{"_status", "sucesso"},
          {"_mensagem", "Impressão em processamento"},
          {"_dados", {{"situacao", "PROCESSANDO"}, {"protocolo", protocolo}}}});
}

void Boletos::Download(const httplib::Request& req, httplib::Response& res, const std::string& cedente) {
    std::string protocolo = req.matches[1];
    auto rows = Db().Query("SELECT * FROM protocol WHERE protocolo = ? AND cedente = ?", {protocolo, cedente});
    if (rows.empty()) return Send(res, 404, Failure("Protocolo inválido ou inexistente."));
    // Each call while the count is above zero uses up one poll: with 2, two calls answer
    // PROCESSANDO and the third gets the PDF. The protocol row stays, so later calls get the PDF
    // too.
    if (rows.front().Int("polls_left") > 0) {
        Db().Run("UPDATE protocol SET polls_left = polls_left - 1 WHERE protocolo = ?", {protocolo});
        return Send(res, 200,
                    {{"_status", "sucesso"}, {"_mensagem", "Impressão em processamento"},
                     {"_dados", {{"situacao", "PROCESSANDO"}}}});
    }
    const json& ced = *Cedente(cedente);
    // Any value other than "producao", a missing setting included, prints the mark for slips
    // without value.
    bool homologation = Config().Text("ambiente", "homologacao") != "producao";
    std::vector<std::vector<std::string>> pages;
    for (const std::string& id : json::parse(rows.front().Text("ids")).get<std::vector<std::string>>()) {
        auto slips = Db().Query("SELECT * FROM slip WHERE id = ?", {id});
        // Discard does not accept EMITIDO, but a printed slip whose situation later became
        // REJEITADO can be deleted. Its page is then simply missing from the PDF.
        if (slips.empty()) continue;  // discarded since the request
        json s = json::parse(slips.front().Text("doc"));
        std::vector<std::string> lines = {
            "BOLETO BANCÁRIO - BANCO " + Text(s, "CedenteContaCodigoBanco") +
                (homologation ? "   (HOMOLOGAÇÃO - SEM VALOR)" : ""),
            "",
            "Cedente: " + ced.value("razao_social", "") + "   CNPJ " + cedente,
            "Conta: " + Text(s, "CedenteContaNumero") + "-" + Text(s, "CedenteContaNumeroDV") +
                "   Convênio: " + Text(s, "CedenteConvenioNumero"),
            "Nosso número: " + Text(s, "TituloNossoNumero") + "   Documento: " + Text(s, "TituloNumeroDocumento"),
            "Emissão: " + Text(s, "TituloDataEmissao") + "   Vencimento: " + Text(s, "TituloDataVencimento"),
            "Valor: R$ " + Reais(Amount(Member(s, "TituloValor"))),
            "Sacado: " + Text(s, "SacadoNome") + "   CPF/CNPJ " + Text(s, "SacadoCPFCNPJ"),
            "Endereço: " + Address(s),
            "",
            "Instruções:"};
        // Names run from TituloMensagem01 to TituloMensagem08. Each has 16 characters, which fits
        // the buffer with its end mark; empty messages take up no line.
        for (int m = 1; m <= 8; ++m) {
            char name[20];
            std::snprintf(name, sizeof name, "TituloMensagem%02d", m);
            if (std::string t = Text(s, name); !t.empty()) lines.push_back("  " + t);
        }
        lines.push_back("");
        lines.push_back("Id de integração: " + id + "   Protocolo: " + protocolo);
        pages.push_back(std::move(lines));
    }
    res.status = 200;
    res.set_content(peer::TextPdf(pages), "application/pdf");
}

// Each id is decided on its own, so some can be deleted while others fail. The same id given twice
// succeeds once and is then reported as not found.
void Boletos::Discard(const httplib::Request& req, httplib::Response& res, const std::string& cedente) {
    auto body = peer::ParseJson(rtl::FromAnsi(req.body));
    if (!body || !body->is_array() || body->empty())
        return Send(res, 400, Failure("O corpo da requisição deve ser uma lista de IdIntegracao."));
    json sucesso = json::array(), falha = json::array();
    for (const std::string& id : Ids(*body)) {
        auto rows = Db().Query("SELECT situacao FROM slip WHERE id = ? AND cedente = ?", {id, cedente});
        std::string situacao = rows.empty() ? "" : rows.front().Text("situacao");
        // Only these three words permit deletion; EMITIDO and any other word keep the row. An
        // unknown id has an empty situacao here and so falls into the else branch.
        if (situacao == "SALVO" || situacao == "FALHA" || situacao == "REJEITADO") {
            Db().Run("DELETE FROM slip WHERE id = ?", {id});
            sucesso.push_back({{"idintegracao", id}, {"situacao", "DESCARTADO"}});
        } else {
            falha.push_back({{"idintegracao", id},
                             {"_erro", rows.empty() ? std::string("Boleto não encontrado.")
                                                    : "Boleto na situação " + situacao + " não pode ser descartado."}});
        }
    }
    Send(res, 200,
         {{"_status", falha.empty() ? "sucesso" : "falha"},
          {"_mensagem", ""},
          {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
}

}  // namespace boletos
