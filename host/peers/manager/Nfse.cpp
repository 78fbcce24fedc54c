// NFS-e: the batch of RPS in the server's TX2 (common layout "TecnoNFSe" or
// the town's own), the town hall's answer kept in "TspdNFSe", and the key
// the user applies straight into that table when the town hall did not
// return it (the resolve then takes the RPS up again).
#include <nlohmann/json.hpp>

#include "../lib/Text.h"
#include "Internal.h"
#include "edoc/Events.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

struct TRps {
    int linha = 0;
    std::vector<std::pair<std::string, std::string>> campos;
    nlohmann::json instrucoes = nlohmann::json::object();
    double servicos = 0;  // the town layout's service groups: quantity x unit value
    std::string descricao;

    std::string Campo(std::initializer_list<std::string_view> nomes) const {
        for (std::string_view n : nomes)
            for (const auto& [k, v] : campos)
                if (rtl::SameText(k, n)) return rtl::Trim(v);
        return {};
    }
};

bool EhInstrucaoNFSe(const std::string& nome) {
    for (const char* n : {"EmailDestinatario", "EmailCC", "EmailCCo", "Assunto", "Texto", "AnexaPDF", "Impressora"})
        if (rtl::SameText(nome, n)) return true;
    return false;
}

std::vector<TRps> LerLote(const std::string& texto, std::string& nomecidade, std::string& padrao) {
    std::vector<TRps> rps;
    std::string grupo;  // the open group: "RPS", "FATURA", "SERVICO" or "" outside
    double qtd = 0, unit = 0;
    int n = 0;
    size_t i = 0;
    while (i <= texto.size()) {
        size_t f = texto.find('\n', i);
        std::string linha = rtl::Trim(texto.substr(i, f == std::string::npos ? std::string::npos : f - i));
        ++n;
        i = f == std::string::npos ? texto.size() + 1 : f + 1;
        if (linha.empty()) continue;
        std::string upper = rtl::UpperCase(linha);
        if (upper.rfind("INCLUIR", 0) == 0 && linha.find('=') == std::string::npos) {
            grupo = upper.substr(7);
            if (grupo == "RPS") {
                rps.emplace_back();
                rps.back().linha = n;
            } else if (rps.empty()) {
                throw EManager{"EspdManNFSeException", "Linha " + std::to_string(n) + ": grupo " + linha + " fora de um RPS"};
            }
            qtd = unit = 0;
            continue;
        }
        if (upper.rfind("SALVAR", 0) == 0 && linha.find('=') == std::string::npos) {
            if (upper.substr(6) != grupo)
                throw EManager{"EspdManNFSeException", "Linha " + std::to_string(n) + ": " + linha + " fecha um grupo não aberto"};
            if (grupo == "SERVICO") rps.back().servicos += qtd * unit;
            grupo.clear();
            continue;
        }
        auto eq = linha.find('=');
        if (eq == std::string::npos)
            throw EManager{"EspdManNFSeException", "Linha " + std::to_string(n) + ": linha sem \"=\": " + linha};
        std::string nome = rtl::Trim(linha.substr(0, eq)), valor = rtl::Trim(linha.substr(eq + 1));
        if (rps.empty()) {
            if (rtl::SameText(nome, "nomecidade")) nomecidade = valor;
            else if (rtl::SameText(nome, "padrao")) padrao = valor;
            continue;  // formato=tx2 and the other batch lines
        }
        TRps& r = rps.back();
        if (EhInstrucaoNFSe(nome)) {
            r.instrucoes[rtl::LowerCase(nome)] = valor;
        } else if (grupo == "SERVICO") {
            if (rtl::SameText(nome, "Quantidade")) qtd = rtl::StrToFloatDef(valor, 0);
            if (rtl::SameText(nome, "ValorUnitario")) unit = rtl::StrToFloatDef(valor, 0);
            if (rtl::SameText(nome, "Descricao") && r.descricao.empty()) r.descricao = valor;
        } else if (grupo == "RPS") {
            r.campos.emplace_back(nome, valor);
        } else if (grupo.empty()) {
            throw EManager{"EspdManNFSeException", "Linha " + std::to_string(n) + ": campo fora de um grupo: " + nome};
        }
    }
    if (!grupo.empty()) throw EManager{"EspdManNFSeException", "O grupo INCLUIR" + grupo + " não foi fechado"};
    return rps;
}

std::string Numero(const std::string& s) { return rtl::StrToInt64Def(s, -1) < 0 ? "" : s; }

}  // namespace

std::string Servidor::EnviarNFSe(const TParams& p, const TLogin& login) {
    const TTipo tipo = TTipo::NFSe;
    std::string texto = p.Tem("arquivo") ? p.Valor("arquivo") : p.Texto;
    if (rtl::Trim(texto).empty()) Invalido("Campo obrigatório não informado: arquivo");
    std::string nomecidade, padrao;
    std::vector<TRps> lote = LerLote(texto, nomecidade, padrao);
    if (lote.empty()) Falha(tipo, "O lote não tem nenhum RPS");
    const TEmpresa& empresa = EmpresaDoGrupo(tipo, login, login.cnpj);
    std::vector<std::string> linhas;
    for (const TRps& r : lote) {
        std::string numero = Numero(r.Campo({"NumeroRps", "Numerort"})), serie = r.Campo({"SerieRps", "codigoseriert"});
        std::string id = r.Campo({"idIntegracao"});
        std::string falta = numero.empty() ? "NumeroRps" : serie.empty() ? "SerieRps" : id.empty() ? "idIntegracao" : "";
        if (!falta.empty()) {
            linhas.push_back(Linha({"EXCEPTION", "EspdManNFSeException",
                                    "Linha " + std::to_string(r.linha) + ": RPS sem " + falta}));
            continue;
        }
        if (!db_.Query("SELECT handle FROM \"TspdNFSe\" WHERE grupo = ? AND cnpj = ? AND nrps = ? AND serie = ?",
                       {login.grupo, login.cnpj, rtl::StrToInt64(numero), serie})
                 .empty()) {
            linhas.push_back(Linha({"EXCEPTION", "EspdManNFSeJaExiste",
                                    "Já existe o rps(" + numero + ") de série(" + serie + ") para o CNPJ " + login.cnpj}));
            continue;
        }
        double valor = r.servicos > 0 ? r.servicos
                                      : rtl::StrToFloatDef(r.Campo({"ValorUnitarioServico"}), 0) *
                                            rtl::StrToFloatDef(r.Campo({"QuantidadeServicos"}), 1);
        std::string descricao = r.descricao.empty() ? r.Campo({"DiscriminacaoServico"}) : r.descricao;
        db_.Run("INSERT INTO \"TspdNFSe\" (grupo, cnpj, nomecidade, padrao, idintegracao, nrps, serie, situacao, envemail,"
                " dtemissao, tomador, cpfcnpjtomador, valor, discriminacao, tx2, instrucoes)"
                " VALUES (?,?,?,?,?,?,?,'RECEBIDA','Não',?,?,?,?,?,?,?)",
                {login.grupo, login.cnpj, nomecidade, padrao, id, rtl::StrToInt64(numero), serie,
                 LerDataHora(r.Campo({"DataEmissao", "DataEmissaoRT"})).value_or(rtl::Now()),
                 r.Campo({"RazaoSocialTomador", "RazaoTomador"}), peer::OnlyDigits(r.Campo({"CpfCnpjTomador"})), valor,
                 descricao, texto, r.instrucoes.dump()});
        std::int64_t handle = db_.LastId();
        // The town hall's answer.
        std::string rejeicao = Estado("rejeitar");
        if (!rejeicao.empty()) {
            GravarEstado("rejeitar", "");
            auto j = nlohmann::json::parse(rejeicao);
            db_.Run("UPDATE \"TspdNFSe\" SET situacao = 'REJEITADA', motivo = ? WHERE handle = ?",
                    {j.value("cstat", "") + " - " + j.value("motivo", ""), handle});
        } else if (Estado("prefeitura_sem_chave") == "1") {
            db_.Run("UPDATE \"TspdNFSe\" SET situacao = 'REJEITADA', motivo = ? WHERE handle = ?",
                    {std::string("A prefeitura recebeu o RPS e não retornou a chave da NFS-e"), handle});
        } else {
            std::int64_t nota = db_.Query("SELECT COALESCE(MAX(nnota), 0) + 1 n FROM \"TspdNFSe\" WHERE cnpj = ?",
                                          {login.cnpj})
                                    .front()
                                    .Int("n");
            std::string para = r.instrucoes.value("emaildestinatario", "");
            db_.Run("UPDATE \"TspdNFSe\" SET situacao = 'AUTORIZADA', motivo = 'NFS-e autorizada pela prefeitura',"
                    " nnota = ?, codverificacao = ?, nprotocolo = ?, dtautorizacao = ?, envemail = ?, email = ?"
                    " WHERE handle = ?",
                    {nota, peer::RandomAlnum(4) + "-" + peer::RandomAlnum(4), Protocolo(edoc::CodigoUF(empresa.uf)),
                     rtl::Now(), para.empty() ? "Não" : "Sim", para, handle});
            if (!para.empty())
                db_.Run("INSERT INTO email (visao, referencia, destinatarios, assunto, texto, dh) VALUES (?,?,?,?,?,?)",
                        {"TspdNFSe", std::to_string(handle), para, r.instrucoes.value("assunto", ""),
                         r.instrucoes.value("texto", ""), rtl::Now()});
        }
        auto row = db_.Query("SELECT * FROM \"TspdNFSe\" WHERE handle = ?", {handle}).front();
        linhas.push_back(Linha({row.Text("handle"), row.Text("idintegracao"), row.Text("situacao"), UmaLinha(row.Text("motivo"))}));
    }
    std::string r;
    for (const std::string& l : linhas) r += (r.empty() ? "" : "\r\n") + l;
    return r;
}

peer::Row Servidor::RpsOuFalha(const TLogin& login, const TParams& p) {
    std::vector<peer::Row> rows;
    if (std::string h = rtl::Trim(p.Valor("Handle")); !h.empty()) {
        std::int64_t handle = 0;
        if (!rtl::TryStrToInt64(h, handle)) Invalido("Handle inválido: " + h);
        rows = db_.Query("SELECT * FROM \"TspdNFSe\" WHERE grupo = ? AND handle = ?", {login.grupo, handle});
    } else if (std::string n = rtl::Trim(p.Valor("NumRPS")); !n.empty()) {
        std::string cnpj = peer::OnlyDigits(p.Valor("CNPJ"));
        rows = db_.Query("SELECT * FROM \"TspdNFSe\" WHERE grupo = ? AND cnpj = ? AND nrps = ? AND serie = ?",
                         {login.grupo, cnpj.empty() ? login.cnpj : cnpj, rtl::StrToInt64Def(n, -1),
                          rtl::Trim(p.Valor("SerieRPS"))});
    } else if (std::string id = rtl::Trim(p.Valor("IDIntegracao")); !id.empty()) {
        rows = db_.Query("SELECT * FROM \"TspdNFSe\" WHERE grupo = ? AND idintegracao = ? ORDER BY handle DESC",
                         {login.grupo, id});
    } else {
        Invalido("Campo obrigatório não informado: Handle");
    }
    if (rows.empty() || HandlePerdido()) NaoEncontrado(TTipo::NFSe, "O RPS não foi encontrado no Manager eDoc");
    return rows.front();
}

std::string Servidor::ResolverNFSe(const TParams& p, const TLogin& login) {
    peer::Row rps = RpsOuFalha(login, p);
    // The key typed from the town hall's site comes as "KEY_dd/mm/yyyy 00:00:00_1_2705101".
    std::string prot = rps.Text("nprotocolo");
    if (rps.Text("situacao") == "ENVIADA" && prot.find('_') != std::string::npos) {
        std::string chave = prot.substr(0, prot.find('_'));
        db_.Run("UPDATE \"TspdNFSe\" SET situacao = 'AUTORIZADA', codverificacao = ?, motivo = ?,"
                " dtautorizacao = COALESCE(dtautorizacao, ?) WHERE handle = ?",
                {chave, std::string("NFS-e autorizada com a chave informada da prefeitura"), rtl::Now(), rps.Int("handle")});
        rps = db_.Query("SELECT * FROM \"TspdNFSe\" WHERE handle = ?", {rps.Int("handle")}).front();
    }
    return Linha({"OK", rps.Text("handle"), rps.Text("idintegracao"), rps.Text("situacao"), UmaLinha(rps.Text("motivo"))});
}

std::string Servidor::DescartarNFSe(const TParams& p, const TLogin& login) {
    peer::Row rps = RpsOuFalha(login, p);
    std::string s = rps.Text("situacao");
    if (s == "AUTORIZADA" || s == "CANCELADA")
        Falha(TTipo::NFSe, "O RPS " + rps.Text("nrps") + " está na situação " + s + " e não pode ser descartado");
    db_.Run("DELETE FROM \"TspdNFSe\" WHERE handle = ?", {rps.Int("handle")});
    return Linha({"OK", "RPS descartado"});
}

std::string Servidor::CancelarNFSe(const TParams& p, const TLogin& login) {
    peer::Row rps = RpsOuFalha(login, p);
    if (rps.Text("situacao") != "AUTORIZADA")
        Falha(TTipo::NFSe, "Rejeição: NFS-e na situação " + rps.Text("situacao") + " não pode ser cancelada");
    VerificarServico(TTipo::NFSe);
    std::string nprot = Protocolo(edoc::CodigoUF(EmpresaDoGrupo(TTipo::NFSe, login, rps.Text("cnpj")).uf));
    db_.Run("UPDATE \"TspdNFSe\" SET situacao = 'CANCELADA', motivo = 'Cancelamento da NFS-e homologado', nprotcanc = ?,"
            " dtcancelamento = ? WHERE handle = ?",
            {nprot, rtl::Now(), rps.Int("handle")});
    return Linha({nprot, "101", "Cancelamento da NFS-e homologado"});
}

std::string Servidor::ExportarNFSe(const TParams& p, const TLogin& login) {
    auto de = LerDataHora(p.Exigir({"DtInicial"})), ate = LerDataHora(p.Exigir({"DtFinal"}));
    if (!de || !ate) Invalido("Datas ilegíveis: " + p.Valor("DtInicial") + " a " + p.Valor("DtFinal"));
    std::string tipo = rtl::UpperCase(rtl::Trim(p.Valor("Tipo")));
    if (!tipo.empty() && tipo != "EMISSAO") Invalido("Tipo de exportação desconhecido: " + tipo);
    std::string cnpj = peer::OnlyDigits(p.Valor("CNPJ"));
    if (cnpj.empty()) cnpj = login.cnpj;
    auto esc = [](const std::string& s) {
        std::string o;
        for (char c : s) o += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
        return o;
    };
    // The numbers of the request do not narrow an export by emission date.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListaNfse cnpj=\"" + cnpj + "\">";
    for (const peer::Row& r : db_.Query("SELECT * FROM \"TspdNFSe\" WHERE grupo = ? AND cnpj = ? AND dtemissao >= ? AND"
                                        " dtemissao < ? AND situacao IN ('AUTORIZADA', 'CANCELADA') ORDER BY nnota",
                                        {login.grupo, cnpj, rtl::DateOf(*de), rtl::DateOf(*ate) + 1})) {
        xml += "<Nfse><Numero>" + r.Text("nnota") + "</Numero><CodigoVerificacao>" + esc(r.Text("codverificacao")) +
               "</CodigoVerificacao><DataEmissao>" + Iso(r.Real("dtemissao"), Fuso()) + "</DataEmissao><Situacao>" +
               r.Text("situacao") + "</Situacao><IdentificacaoRps><Numero>" + r.Text("nrps") + "</Numero><Serie>" +
               esc(r.Text("serie")) + "</Serie></IdentificacaoRps><Tomador><CpfCnpj>" + r.Text("cpfcnpjtomador") +
               "</CpfCnpj><RazaoSocial>" + esc(r.Text("tomador")) + "</RazaoSocial></Tomador><ValorServicos>" +
               rtl::FormatFloat("0.00", r.Real("valor"), rtl::InvariantFormatSettings()) +
               "</ValorServicos><Discriminacao>" + esc(r.Text("discriminacao")) + "</Discriminacao></Nfse>";
    }
    xml += "</ListaNfse>";
    if (rtl::Trim(p.Valor("URL")) == "0") return xml;
    return Guardar(xml, "application/xml", "xml");
}

}  // namespace manager
