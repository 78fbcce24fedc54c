// The received-document repository: the documents other issuers addressed to
// the server's companies, fetched from the national distribution by the
// synchronisation ("Documento=dfe" sent to nfe/envia) and answered by the
// repository service ISDM (SOAP 1.1 RPC with SOAP encoding) once fetched.
#include <regex>

#include "../lib/SoapXml.h"
#include "../lib/Text.h"
#include "Internal.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

constexpr const char* kServicoIsdm = "urn:U_SDM-ISDM";

// "dd/mm/yyyy" as yyyymmdd for comparing; -1 when unreadable.
long long Dia(const std::string& data) {
    static const std::regex formato(R"((\d{2})/(\d{2})/(\d{4}).*)");
    std::smatch m;
    if (!std::regex_match(data, m, formato)) return -1;
    return std::stoll(m[3].str()) * 10000 + std::stoll(m[2].str()) * 100 + std::stoll(m[1].str());
}

}  // namespace

void Servidor::Destinar(const TDestinada& d) {
    db_.Run("INSERT INTO destinada (chave, cnpj, situacao, serie, nnf, dtemissao, dtautorizacao, dtcancelamento, "
            "cnpj_emitente, xml, sincronizada) VALUES (?,?,?,?,?,?,?,?,?,?,?) "
            "ON CONFLICT(chave) DO UPDATE SET cnpj = excluded.cnpj, situacao = excluded.situacao, "
            "serie = excluded.serie, nnf = excluded.nnf, dtemissao = excluded.dtemissao, "
            "dtautorizacao = excluded.dtautorizacao, dtcancelamento = excluded.dtcancelamento, "
            "cnpj_emitente = excluded.cnpj_emitente, xml = excluded.xml, "
            "sincronizada = excluded.sincronizada",
            {peer::OnlyDigits(d.chave), peer::OnlyDigits(d.cnpj), d.situacao.empty() ? "AUTORIZADA" : d.situacao,
             d.serie, static_cast<std::int64_t>(d.nnf), d.dtemissao, d.dtautorizacao, d.dtcancelamento,
             peer::OnlyDigits(d.cnpjEmitente), d.xml, static_cast<std::int64_t>(d.sincronizada)});
}

std::string Servidor::SincronizarDfe(const TLogin& login) {
    GravarEstado("dfe.pedidos", std::to_string(rtl::StrToInt64Def(Estado("dfe.pedidos"), 0) + 1));
    if (Estado("dfe.consumo_indevido") == "1") return Linha({"656", "Rejeição: Consumo Indevido"});
    const long long lote = cfg_.Integer("dfe_lote", 50) > 0 ? cfg_.Integer("dfe_lote", 50) : 50;
    auto pendentes = db_.Query("SELECT chave FROM destinada WHERE cnpj = ? AND sincronizada = 0 ORDER BY rowid LIMIT ?",
                               {login.cnpj, static_cast<std::int64_t>(lote)});
    for (const peer::Row& r : pendentes) db_.Run("UPDATE destinada SET sincronizada = 1 WHERE chave = ?", {r.Text("chave")});
    const auto resto = db_.Query("SELECT COUNT(*) n FROM destinada WHERE cnpj = ? AND sincronizada = 0", {login.cnpj});
    const std::string n = std::to_string(pendentes.size());
    if (resto.front().Int("n") > 0) return Linha({"138", "Documento localizado", n});
    return Linha({"137", "Nenhum documento localizado", n});
}

void Servidor::AtenderIsdm(const httplib::Request& req, httplib::Response& res) {
    std::string operacao;
    std::map<std::string, std::string> p;
    if (!peer::LerPedidoRpc(req, kServicoIsdm, operacao, p, res)) return;
    if (operacao != "ConsultaNotasDestinadas") return peer::RpcFault(res, "Operation " + operacao + " is not available");
    const std::string cnpj = peer::OnlyDigits(p["cnpj"]);
    if (!Empresa(p["grupo"], cnpj)) return peer::RpcFault(res, "Empresa " + cnpj + " não configurada no grupo " + p["grupo"]);
    const long long inicio = Dia(p["datainicial"]), fim = Dia(p["datafinal"]);
    if (inicio < 0 || fim < 0) return peer::RpcFault(res, "Período inválido: " + p["datainicial"] + " a " + p["datafinal"]);
    long long limite = 0;
    try {
        limite = std::stoll(p["limit"]);
    } catch (const std::exception&) {
        return peer::RpcFault(res, "Invalid value for limit");
    }
    // Only the key filter is taken; any other text would be SQL of the service.
    std::string chave;
    if (!rtl::Trim(p["customwhere"]).empty()) {
        static const std::regex filtro(R"( chave like '(\d{44})')");
        std::smatch m;
        if (!std::regex_match(p["customwhere"], m, filtro)) return peer::RpcFault(res, "customwhere inválido");
        chave = m[1].str();
    }
    std::vector<peer::Row> linhas;
    for (const peer::Row& r :
         db_.Query("SELECT rowid id, * FROM destinada WHERE cnpj = ? AND sincronizada = 1 ORDER BY rowid", {cnpj})) {
        if (limite > 0 && static_cast<long long>(linhas.size()) >= limite) break;
        const long long dia = Dia(r.Text("dtemissao"));
        if (dia < inicio || dia > fim || (!chave.empty() && r.Text("chave") != chave)) continue;
        linhas.push_back(r);
    }
    std::string a = std::string(peer::kRpcEnvelope) + "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"" + kServicoIsdm +
                    "\" xmlns:NS2=\"urn:U_SDM\"><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[" +
                    std::to_string(linhas.size()) + "]\">";
    auto texto = [](const char* campo, const std::string& v) {
        return std::string("<") + campo + " xsi:type=\"xsd:string\">" + peer::XmlEscape(v) + "</" + campo + ">";
    };
    auto inteiro = [](const char* campo, std::int64_t v) {
        return std::string("<") + campo + " xsi:type=\"xsd:int\">" + std::to_string(v) + "</" + campo + ">";
    };
    for (const peer::Row& r : linhas) {
        a += "<item xsi:type=\"NS2:NFeStruct\">" + texto("chave", r.Text("chave")) + texto("situacao", r.Text("situacao")) +
             texto("serie", r.Text("serie")) + texto("dtautorizacao", r.Text("dtautorizacao")) +
             texto("dtemissao", r.Text("dtemissao")) + texto("dtcancelamento", r.Text("dtcancelamento")) +
             texto("docdestinatario", r.Text("cnpj")) + texto("nomedestinatario", "") +
             texto("cnpj", r.Text("cnpj_emitente")) + inteiro("nnf", r.Int("nnf")) + inteiro("codnf", r.Int("id")) +
             texto("xmldestinatario", r.Text("xml")) + inteiro("eventos", 0) + texto("email", "") + "</item>";
    }
    res.status = 200;
    res.set_content(a + "</return></NS1:ConsultaNotasDestinadasResponse>" + peer::kRpcEnvelopeEnd,
                    "text/xml; charset=utf-8");
}

}  // namespace manager
