// The server's views of its documents and the document query ("consulta"):
// the fields named in "Campos", in that order, of the rows "Filtro" selects,
// one line per document.
#include <cstring>

#include "Internal.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

enum class TForma { Texto, Data, Xml };

struct TCampo {
    const char* nomes;   // the spellings the features use, separated by ','
    const char* coluna;  // the table's column
    TForma forma = TForma::Texto;
};

// NF-e, NFC-e, CT-e, MDF-e and CF-e share one set of columns.
const TCampo kCamposDfe[] = {
    {"handle", "handle"},
    {"nprotenvio,nprot,protocolo", "nprotenvio"},
    {"chave,chavenota", "chave"},
    {"cstat", "cstat"},
    {"xmotivo,motivo", "motivo"},
    {"situacao", "situacao"},
    {"envemail", "envemail"},
    {"email,emailtomador,emaildestinatario", "email"},
    {"dtcancelamento", "dtcancelamento", TForma::Data},
    {"dtautorizacao", "dtautorizacao", TForma::Data},
    {"dtemissao", "dtemissao", TForma::Data},
    {"nnf,nct,nmdf,ncfe,numero", "numero"},
    {"serie", "serie"},
    {"nprotcanc", "nprotcanc"},
    {"dtencerramento", "dtencerramento", TForma::Data},
    {"nprotenc", "nprotenc"},
    {"lote,nlote", "lote"},
    {"cnpj", "cnpj"},
    {"idintegracao", "idintegracao"},
    {"modelo", "modelo"},
    {"tpemis", "tpemis"},
    {"xmldestinatario,xmlcteautorizado,xmlmdfeautorizado,xmlautorizado,xml", "xmlproc", TForma::Xml},
    {"xmlcancdestinatario,xmlctecancelamento,xmlmdfecancelamento,xmlcancelamento", "xmlcancelamento", TForma::Xml},
    {"xmlencerramento,xmlencdestinatario", "xmlencerramento", TForma::Xml},
};

const TCampo kCamposNFSe[] = {
    {"handle", "handle"},
    {"cnpj", "cnpj"},
    {"idintegracao", "idintegracao"},
    {"nrps", "nrps"},
    {"serie", "serie"},
    {"nnota,numero", "nnota"},
    {"codverificacao", "codverificacao"},
    {"nprotocolo", "nprotocolo"},
    {"motivo,xmotivo", "motivo"},
    {"situacao", "situacao"},
    {"envemail", "envemail"},
    {"email,emailtomador", "email"},
    {"dtemissao", "dtemissao", TForma::Data},
    {"dtautorizacao", "dtautorizacao", TForma::Data},
    {"dtcancelamento", "dtcancelamento", TForma::Data},
    {"nprotcanc", "nprotcanc"},
    {"nomecidade", "nomecidade"},
};

const char* const kColunasDfe =
    " (handle INTEGER PRIMARY KEY AUTOINCREMENT, grupo TEXT NOT NULL, cnpj TEXT NOT NULL, lote INTEGER, chave TEXT,"
    " numero INTEGER, serie INTEGER, modelo TEXT, tpemis TEXT, uf TEXT, situacao TEXT NOT NULL, cstat TEXT, motivo TEXT,"
    " nprotenvio TEXT, dtemissao DATE, dtrecebimento DATE, dtautorizacao DATE, dtcancelamento DATE, nprotcanc TEXT,"
    " dtencerramento DATE, nprotenc TEXT, envemail TEXT, email TEXT, idintegracao TEXT, tx2 TEXT, xml TEXT,"
    " xmlproc TEXT, xmlcancelamento TEXT, xmlencerramento TEXT, instrucoes TEXT)";

// The town halls' RPS: the columns the NFS-e features read, and those the
// key dialog writes straight into this table (nprotocolo, dtautorizacao,
// nnota, codverificacao, situacao by cnpj, nrps and serie).
const char* const kTabelaNFSe =
    "CREATE TABLE IF NOT EXISTS \"TspdNFSe\" (handle INTEGER PRIMARY KEY AUTOINCREMENT, grupo TEXT NOT NULL,"
    " cnpj TEXT NOT NULL, nomecidade TEXT, padrao TEXT, idintegracao TEXT, nrps INTEGER, serie TEXT, nnota INTEGER,"
    " codverificacao TEXT, nprotocolo TEXT, motivo TEXT, situacao TEXT NOT NULL, envemail TEXT, email TEXT,"
    " dtemissao DATE, dtautorizacao DATE, dtcancelamento DATE, nprotcanc TEXT, tomador TEXT, cpfcnpjtomador TEXT,"
    " valor REAL, discriminacao TEXT, tx2 TEXT, instrucoes TEXT)";

const char* const kOutrasTabelas =
    "CREATE TABLE IF NOT EXISTS inutilizacao (id INTEGER PRIMARY KEY, visao TEXT, grupo TEXT, cnpj TEXT, modelo TEXT,"
    " ano TEXT, serie TEXT, inicio INTEGER, fim INTEGER, justificativa TEXT, nprot TEXT, xml TEXT, dh DATE);"
    "CREATE TABLE IF NOT EXISTS email (id INTEGER PRIMARY KEY, visao TEXT, referencia TEXT, destinatarios TEXT,"
    " cc TEXT, cco TEXT, assunto TEXT, texto TEXT, anexa_pdf TEXT, dh DATE);"
    "CREATE TABLE IF NOT EXISTS impressao (id INTEGER PRIMARY KEY, visao TEXT, chave TEXT, destino TEXT,"
    " impressora TEXT, quantidade INTEGER, texto_livre TEXT, dh DATE);"
    "CREATE TABLE IF NOT EXISTS arquivo (token TEXT PRIMARY KEY, tipo TEXT, conteudo BLOB, dh DATE);"
    "CREATE TABLE IF NOT EXISTS condutor (id INTEGER PRIMARY KEY, chave TEXT, nome TEXT, cpf TEXT, nprot TEXT, dh DATE);"
    "CREATE TABLE IF NOT EXISTS estado (chave TEXT PRIMARY KEY, valor TEXT);"
    // Documents other issuers addressed to a company of the server (its XML store).
    "CREATE TABLE IF NOT EXISTS recebido (chave TEXT PRIMARY KEY, cnpj TEXT NOT NULL, xml TEXT NOT NULL);"
    // The national distribution's documents addressed to a company: fetched
    // into the repository by a synchronisation (sincronizada 1).
    "CREATE TABLE IF NOT EXISTS destinada (chave TEXT PRIMARY KEY, cnpj TEXT NOT NULL, situacao TEXT, serie TEXT,"
    " nnf INTEGER, dtemissao TEXT, dtautorizacao TEXT, dtcancelamento TEXT, cnpj_emitente TEXT, xml TEXT,"
    " sincronizada INTEGER NOT NULL DEFAULT 0);";

bool Chama(const TCampo& c, std::string_view nome) {
    std::string_view nomes = c.nomes;
    while (!nomes.empty()) {
        auto v = nomes.find(',');
        if (rtl::SameText(nomes.substr(0, v), nome)) return true;
        nomes = v == std::string_view::npos ? std::string_view{} : nomes.substr(v + 1);
    }
    return false;
}

template <size_t N>
const TCampo* Achar(const TCampo (&campos)[N], std::string_view nome) {
    for (const TCampo& c : campos)
        if (Chama(c, nome)) return &c;
    return nullptr;
}

const TCampo* CampoDe(TTipo tipo, std::string_view nome) {
    std::string n = rtl::Trim(nome);
    return tipo == TTipo::NFSe ? Achar(kCamposNFSe, n) : Achar(kCamposDfe, n);
}

// The pieces of a text split at a word, compared without regard to case.
std::vector<std::string> Partes(const std::string& texto, std::string_view palavra) {
    std::vector<std::string> r;
    std::string upper = rtl::UpperCase(texto), w = rtl::UpperCase(palavra);
    size_t inicio = 0;
    for (size_t at = upper.find(w); at != std::string::npos; at = upper.find(w, inicio)) {
        r.push_back(texto.substr(inicio, at - inicio));
        inicio = at + w.size();
    }
    r.push_back(texto.substr(inicio));
    return r;
}

std::string SemAspas(std::string v) {
    v = rtl::Trim(v);
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

void CriarTabelas(peer::Store& db) {
    for (const TTipo t : {TTipo::NFe, TTipo::NFCe, TTipo::CTe, TTipo::MDFe, TTipo::CFe})
        db.Script(std::string("CREATE TABLE IF NOT EXISTS \"") + Info(t).visao + "\"" + kColunasDfe);
    db.Script(kTabelaNFSe);
    db.Script(kOutrasTabelas);
}

std::string Tabela(TTipo tipo) { return std::string("\"") + Info(tipo).visao + "\""; }

std::string UmaLinha(std::string s) {
    // A document is one line of the answer: its texts keep no line break.
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string Servidor::Consultar(TTipo tipo, const TParams& p, const TLogin& login) {
    if (std::string visao = rtl::Trim(p.Valor("Visao")); !visao.empty()) {
        auto t = TipoDaVisao(visao);
        if (!t) Invalido("Visão desconhecida: " + visao);
        tipo = *t;
    }
    std::string campos = p.Exigir({"Campos"});
    std::vector<const TCampo*> pedidos;
    for (const std::string& nome : Partes(campos, ",")) {
        if (rtl::Trim(nome).empty()) continue;
        const TCampo* c = CampoDe(tipo, nome);
        if (!c) Falha(tipo, "Campo inexistente na visão " + std::string(Info(tipo).visao) + ": " + rtl::Trim(nome));
        pedidos.push_back(c);
    }
    if (pedidos.empty()) Invalido("Campos sem nenhum campo");

    std::string sql = "SELECT * FROM " + Tabela(tipo) + " WHERE grupo = ?";
    std::vector<peer::Value> valores{login.grupo};
    if (std::string filtro = rtl::Trim(p.Valor("Filtro")); !filtro.empty()) {
        for (std::string termo : Partes(rtl::StringReplace(filtro, "+and+", " and ", rtl::rfReplaceAll | rtl::rfIgnoreCase), " and ")) {
            termo = rtl::Trim(termo);
            auto eq = termo.find('=');
            if (termo.empty() || eq == std::string::npos) Invalido("Filtro ilegível: " + filtro);
            const TCampo* c = CampoDe(tipo, termo.substr(0, eq));
            if (!c || c->forma == TForma::Xml) Invalido("Campo de filtro desconhecido: " + rtl::Trim(termo.substr(0, eq)));
            std::string valor = SemAspas(termo.substr(eq + 1));
            if (!std::strcmp(c->coluna, "lote") || !std::strcmp(c->coluna, "handle")) {
                std::int64_t n = 0;
                if (!rtl::TryStrToInt64(valor, n)) Invalido("Número inválido no filtro: " + valor);
                valores.emplace_back(n);
            } else {
                valores.emplace_back(valor);
            }
            sql += std::string(" AND ") + c->coluna + (!std::strcmp(c->coluna, "situacao") ? " = ? COLLATE NOCASE" : " = ?");
        }
    }
    std::string ordem = "handle";
    if (std::string o = rtl::Trim(p.Valor("Ordem")); !o.empty()) {
        auto partes = Partes(o, " ");
        const TCampo* c = CampoDe(tipo, partes[0]);
        std::string sentido = partes.size() > 1 ? rtl::UpperCase(rtl::Trim(partes[1])) : "";
        if (!c || c->forma == TForma::Xml || partes.size() > 2 || (!sentido.empty() && sentido != "ASC" && sentido != "DESC"))
            Invalido("Ordem ilegível: " + o);
        ordem = std::string(c->coluna) + (sentido.empty() ? "" : " " + sentido);
    }
    sql += " ORDER BY " + ordem;
    auto inteiro = [&](const char* nome) -> std::int64_t {
        std::string v = rtl::Trim(p.Valor(nome));
        std::int64_t n = -1;
        if (!v.empty() && (!rtl::TryStrToInt64(v, n) || n < 0)) Invalido(std::string(nome) + " inválido: " + v);
        return v.empty() ? -1 : n;
    };
    std::int64_t limite = inteiro("Limite"), inicio = inteiro("Inicio");
    sql += " LIMIT ? OFFSET ?";
    valores.emplace_back(limite);
    valores.emplace_back(inicio < 0 ? 0 : inicio);

    std::vector<std::string> linhas;
    for (const peer::Row& r : db_.Query(sql, valores)) {
        std::vector<std::string> campos;
        for (const TCampo* c : pedidos) {
            switch (c->forma) {
                case TForma::Data: campos.push_back(DataHora(r[c->coluna])); break;
                case TForma::Xml: {
                    std::string xml = r.Text(c->coluna);
                    campos.push_back(xml.empty() ? "" : "<![CDATA[" + xml + "]]>");
                    break;
                }
                default: campos.push_back(UmaLinha(r.Text(c->coluna)));
            }
        }
        linhas.push_back(Linha(campos));
    }
    if (linhas.empty()) return "Nenhum registro foi encontrado";
    std::string r;
    for (const std::string& l : linhas) r += (r.empty() ? "" : "\r\n") + l;
    return r;
}

std::optional<peer::Row> Servidor::Documento(TTipo tipo, const std::string& grupo, const std::string& chave) {
    auto rows = db_.Query("SELECT * FROM " + Tabela(tipo) + " WHERE grupo = ? AND chave = ? ORDER BY handle DESC LIMIT 1",
                          {grupo, rtl::Trim(chave)});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

peer::Row Servidor::DocumentoOuFalha(TTipo tipo, const TLogin& login, const std::string& chave) {
    auto r = Documento(tipo, login.grupo, chave);
    if (!r || HandlePerdido())
        NaoEncontrado(tipo, std::string("O documento ") + Info(tipo).nome + " de chave " + rtl::Trim(chave) +
                                " não foi encontrado no Manager eDoc");
    return *r;
}

std::string Servidor::LinhaDocumento(const peer::Row& r) const {
    // A document registered in contingency is answered by its key first.
    if (r.Text("cstat") == "999") return Linha({r.Text("chave"), "999", UmaLinha(r.Text("motivo"))});
    return Linha({r.Text("handle"), r.Text("chave"), r.Text("situacao"), r.Text("cstat"), UmaLinha(r.Text("motivo"))});
}

std::string Servidor::Linha(const std::vector<std::string>& campos) const {
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) r += (i ? d_ : "") + campos[i];
    return r;
}

}  // namespace manager
