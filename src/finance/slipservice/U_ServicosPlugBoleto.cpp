#include "finance/slipservice/U_ServicosPlugBoleto.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <nlohmann/json.hpp>

#include "db/DataSet.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "net/IdHTTP.h"
#include "rtl/CodePage.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"

// ---- endpoints ---------------------------------------------------------------------------

namespace {

using U_ServicosPlugBoleto::ConfiguracaoPlugBoleto;

std::string Servico(bool Producao) {
    return Producao ? ConfiguracaoPlugBoleto().ServicoProducao : ConfiguracaoPlugBoleto().ServicoHomologacao;
}
std::string Impressao(bool Producao) {
    return Producao ? ConfiguracaoPlugBoleto().ImpressaoProducao : ConfiguracaoPlugBoleto().ImpressaoHomologacao;
}

}  // namespace

std::string TServicosPlugBoleto::ConsultaBoleto() const { return Servico(EmProducao()) + "/api/v1/boletos"; }
std::string TServicosPlugBoleto::IncluiServicoBoleto() const { return Servico(EmProducao()) + "/api/v1/boletos/lote"; }
std::string TServicosPlugBoleto::SolicitandoPDF() const {
    return Servico(EmProducao()) + "/api/v1/boletos/impressao/lote";
}
std::string TServicosPlugBoleto::ProtocoloPDF() const {
    return Impressao(EmProducao()) + "/api/v1/boletos/impressao/lote/";
}
std::string TServicosPlugBoleto::DescartaServicoBoleto() const {
    return (EmProducao() ? ConfiguracaoPlugBoleto().ServicoSeguroProducao
                         : ConfiguracaoPlugBoleto().ServicoSeguroHomologacao) +
           "/api/v1/boletos/descarta/lote";
}
std::string TServicosPlugBoleto::GeraArquivoRemessa() const { return Servico(false) + "/api/v1/remessas/lote"; }
std::string TServicosPlugBoleto::GeraArquivoRemessaAlteracao() const { return Servico(false) + "/api/v1/boletos/altera/lote"; }
std::string TServicosPlugBoleto::GeraArquivoRemessaBaixa() const { return Servico(false) + "/api/v1/boletos/baixa/lote"; }
std::string TServicosPlugBoleto::ConsultaRemessaAlteracao() const { return Servico(false) + "/api/v1/boletos/altera/lote/"; }
std::string TServicosPlugBoleto::ConsultaRemessaBaixa() const { return Servico(false) + "/api/v1/boletos/baixa/lote/"; }
std::string TServicosPlugBoleto::IncluiContaCorrente() const { return Servico(false) + "/api/v1/cedentes/contas"; }
std::string TServicosPlugBoleto::AlteraContaCorrente() const { return Servico(false) + "/api/v1/cedentes/contas/"; }
std::string TServicosPlugBoleto::IncluiConvenioConta() const {
    return Servico(false) + "/api/v1/cedentes/contas/convenios";
}
std::string TServicosPlugBoleto::AlteraConvenioConta() const {
    return Impressao(false) + "/api/v1/cedentes/contas/convenios/";
}
std::string TServicosPlugBoleto::UploadArquivoRetornoRemessa() const { return Servico(false) + "/api/v1/retornos"; }
std::string TServicosPlugBoleto::ConsultaArquivoRetornoRemessa() const { return Servico(false) + "/api/v1/retornos/"; }

// ---- text routines -----------------------------------------------------------------------

std::string TFMXUtils::HexToString(const std::string& H) {
    std::u32string r;
    for (size_t i = 0; i + 1 < H.size(); i += 2) {
        const std::string par = H.substr(i, 2);
        if (!std::isxdigit(static_cast<unsigned char>(par[0])) || !std::isxdigit(static_cast<unsigned char>(par[1])))
            throw rtl::EConvertError("'" + par + "' is not a valid integer value");
        r += char32_t(std::strtol(par.c_str(), nullptr, 16));
    }
    return rtl::FromU32(r.size() > 1 ? r.substr(1, 100) : std::u32string());
}

std::string TFMXUtils::ReplaceHexToString(const std::string& H) {
    // One pass, left to right: each "\u" and the four characters after it
    // (fewer at the end) become HexToString of those characters. What a
    // replacement yields is not read again, and an escaped backslash of the
    // text ("\\", as the JSON writer gives a backslash typed in an address
    // or a message) is copied whole, so a "u" after it never starts an escape.
    std::string r;
    r.reserve(H.size());
    size_t p = 0;
    while (p < H.size()) {
        if (H[p] != '\\' || p + 1 >= H.size() || (H[p + 1] != 'u' && H[p + 1] != '\\')) {
            r += H[p++];
            continue;
        }
        if (H[p + 1] == '\\') {
            r.append(H, p, 2);
            p += 2;
            continue;
        }
        const std::string digitos = H.substr(p + 2, 4);
        const std::string c = HexToString(digitos);
        // a character that would break the JSON text it stands in (a control
        // character or a quote: a typographic dash or quote cut to its low
        // byte) stays escaped, and the reader takes the character itself
        const bool quebra = c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == '"');
        r += quebra ? H.substr(p, 6) : c;
        p += 2 + digitos.size();
    }
    return r;
}

std::string TFMXUtils::RemoveAcento(const std::string& AInputString) {
    std::u32string r = rtl::ToU32(U_Geral::RemoveAcentos(AInputString));
    // the best-fit letters of 7-bit ASCII beside the accented ones: "nº"
    // reads "no", not "n?"
    static constexpr std::pair<char32_t, char32_t> kParecidos[] = {
        {U'ª', U'a'}, {U'º', U'o'}, {U'Å', U'A'}, {U'å', U'a'}, {U'Ý', U'Y'}, {U'ý', U'y'}, {U'ÿ', U'y'},
        {U'Ø', U'O'}, {U'ø', U'o'}, {U'–', U'-'}, {U'—', U'-'}, {U'‘', U'\''}, {U'’', U'\''}, {U'“', U'"'},
        {U'”', U'"'}};
    for (char32_t& c : r) {
        if (c < 0x80) continue;
        const char32_t original = c;
        c = U'?';
        for (const auto& [de, para] : kParecidos)
            if (original == de) c = para;
    }
    return rtl::FromU32(r);
}

std::string TFMXUtils::StringToHex(const std::string& S) {
    std::string r;
    for (char32_t c : rtl::ToU32(S)) r += rtl::IntToHex(int64_t(c), 2);
    return r;
}

std::string TFMXUtils::ReplaceCommaText(const std::string& ALista) {
    return rtl::StringReplace(ALista, "\"", "", rtl::rfReplaceAll);
}

namespace U_ServicosPlugBoleto {

using nlohmann::json;

TConfiguracaoPlugBoleto& ConfiguracaoPlugBoleto() {
    static TConfiguracaoPlugBoleto c = [] {
        TConfiguracaoPlugBoleto r;
        const std::string arquivo = rtl::ApplicationDir() + "plugboleto.ini";
        std::optional<rtl::TIniFile> ini;
        if (rtl::FileExists(arquivo)) ini.emplace(arquivo);
        auto ler = [&](std::string& destino, const char* chave) {
            const std::string variavel = "FAT_PLUGBOLETO_" + rtl::UpperCase(chave);
            if (const char* v = std::getenv(variavel.c_str()); v && *v)
                destino = v;
            else if (ini)
                destino = rtl::Trim(ini->ReadString("PlugBoleto", chave, ""));
        };
        ler(r.ServicoProducao, "ServicoProducao");
        ler(r.ServicoHomologacao, "ServicoHomologacao");
        ler(r.ServicoSeguroProducao, "ServicoSeguroProducao");
        ler(r.ServicoSeguroHomologacao, "ServicoSeguroHomologacao");
        ler(r.ImpressaoProducao, "ImpressaoProducao");
        ler(r.ImpressaoHomologacao, "ImpressaoHomologacao");
        ler(r.CnpjSoftwareHouse, "CnpjSoftwareHouse");
        ler(r.TokenSoftwareHouse, "TokenSoftwareHouse");
        ler(r.CnpjCedente, "CnpjCedente");
        ler(r.ArquivoCA, "ArquivoCA");
        return r;
    }();
    return c;
}

// ---- environment and client --------------------------------------------------------------

void DefinirAmbientePlugBoleto(const db::TDataSet* DataSet, TServicosPlugBoleto& Servicos) {
    const db::TField* f = DataSet ? DataSet->FindField("conta_homologada") : nullptr;
    Servicos.SetProducao(f ? f->AsString() : "0");
}

std::unique_ptr<net::TIdHTTP> CriarClienteHTTPPlugBoleto(const db::TDataSet* DataSet) {
    auto http = std::make_unique<net::TIdHTTP>();
    const TConfiguracaoPlugBoleto& cfg = ConfiguracaoPlugBoleto();
    http->Request = net::TIdHTTPRequest();
    http->Request.CustomHeaders.Clear();
    http->Request.ContentType = "application/json";
    http->Request.BasicAuthentication = true;
    http->Request.Username = "";
    http->Request.Password = "";
    http->Request.CustomHeaders.Add("cnpj-sh: " + cfg.CnpjSoftwareHouse);
    http->Request.CustomHeaders.Add("token-sh: " + cfg.TokenSoftwareHouse);
    // The payee's tax number goes as digits, whether the caller's row holds
    // it formatted (as the slip prints it) or not.
    const db::TField* cnpj = DataSet ? DataSet->FindField("CNPJ") : nullptr;
    http->Request.CustomHeaders.Add("cnpj-cedente: " + U_Geral::SomenteNumeros(cnpj ? cnpj->AsString() : cfg.CnpjCedente));
    http->CAFile = cfg.ArquivoCA;
    return http;
}

// ---- requests ----------------------------------------------------------------------------

std::string PostarJSON(net::TIdHTTP& Http, const std::string& Url, const std::string& Json) {
    return Http.PostStream(Url, rtl::ToAnsi(TFMXUtils::ReplaceHexToString(Json)));
}

std::string ConsultarSituacao(net::TIdHTTP& Http, const TServicosPlugBoleto& Servicos, const std::string& Ids,
                              const std::string& Chave) {
    return Http.Get(Servicos.ConsultaBoleto() + Chave + Ids);
}

// ---- status and discard ------------------------------------------------------------------

tplugBoleto ConsultarSituacaoPlugBoleto(const db::TDataSet& DataSet) {
    TServicosPlugBoleto servicos;
    DefinirAmbientePlugBoleto(&DataSet, servicos);
    auto http = CriarClienteHTTPPlugBoleto(&DataSet);
    const std::string id = DataSet.FieldByName("id_integracao_plugboleto").AsString();
    const json dados = json::parse(ConsultarSituacao(*http, servicos, id)).at("_dados");
    tplugBoleto r;
    if (!dados.empty()) {
        r.situacao = dados.at(0).value("situacao", "");
        r.id_integracao = id;
    }
    return r;
}

void DescartarBoletoPlugBoleto(const db::TDataSet& DataSet, const std::string& IdIntegracao) {
    TServicosPlugBoleto servicos;
    DefinirAmbientePlugBoleto(&DataSet, servicos);
    auto http = CriarClienteHTTPPlugBoleto(&DataSet);
    const std::string resposta =
        TFMXUtils::ReplaceHexToString(PostarJSON(*http, servicos.DescartaServicoBoleto(), json::array({IdIntegracao}).dump()));
    (void)json::parse(resposta).is_object();
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("UPDATE KORVA_FIN.TITULO_RECEBER");
    q.SQL().Add("   SET id_integracao_plugboleto = NULL");
    q.SQL().Add(" WHERE id_integracao_plugboleto = :id_integracao");
    q.ParamByName("id_integracao").SetAsString(IdIntegracao);
    q.ExecSQL();
}

// ---- answer readers ----------------------------------------------------------------------

namespace {

std::string Texto(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

std::string LerResultadoInclusao(const std::string& Resposta) {
    return json::parse(Resposta).at("_dados").at("_sucesso").dump() != "[]" ? "SUCESSO" : "ERRO";
}

std::string LerIdIntegracaoSucesso(const std::string& Resposta) {
    if (Resposta.empty()) return {};
    return Texto(json::parse(Resposta).at("_dados").at("_sucesso").at(0).at("idintegracao"));
}

std::string LerIdIntegracaoFalha(const std::string& Resposta) {
    if (Resposta.empty()) return {};
    return Texto(json::parse(Resposta).at("_dados").at("_falha").at(0).at("_dados").at("idintegracao"));
}

std::string LerErrosFalha(const std::string& Resposta) {
    // In the service's order: the clerk reads the fields as it sent them.
    const nlohmann::ordered_json erros =
        nlohmann::ordered_json::parse(Resposta).at("_dados").at("_falha").at(0).at("_erro").at("erros");
    std::string t = TFMXUtils::ReplaceHexToString(erros.dump(-1, ' ', true));
    return rtl::StringReplace(rtl::StringReplace(t, "{", "", rtl::rfReplaceAll), "}", "", rtl::rfReplaceAll);
}

std::string LerProtocoloImpressao(const std::string& Resposta) {
    const json r = json::parse(Resposta);
    if (!r.is_object() || !r.contains("_dados"))
        throw rtl::Exception("Atenção boleto não processado! Objeto _dados não encontrado");
    return Texto(r.at("_dados").at("protocolo"));
}

bool SituacaoPermiteImpressao(const std::string& Situacao) {
    // Every situation the service knows goes to printing, as the service has
    // always been used; the three words stay named for whoever holds them back.
    const std::string s = rtl::UpperCase(Situacao);
    return s != "FALHA" || s != "SALVO" || s != "REJEITADO";
}

// ---- table writes ------------------------------------------------------------------------

namespace {

void Executa(const std::vector<std::string>& Linhas, const std::vector<std::pair<const char*, rtl::Variant>>& Valores) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const std::string& l : Linhas) q.SQL().Add(l);
    for (const auto& [nome, valor] : Valores) q.ParamByName(nome).SetAsVariant(valor);
    q.ExecSQL();
}

}  // namespace

void GravarIntegracaoTitulo(const std::string& Id, double SequencialTitulo, const std::string& TipoRemessa) {
    Executa({"UPDATE KORVA_FIN.TITULO_RECEBER", "   SET ID_INTEGRACAO_PLUGBOLETO = :id_integracao,",
             "       TIPO_REMESSA = :tipo_remessa", " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"},
            {{"id_integracao", rtl::Variant(Id)},
             {"tipo_remessa", rtl::Variant(TipoRemessa)},
             {"sequencial_titulo_receber", rtl::Variant(SequencialTitulo)}});
}

std::string RetornarTipoRemessaConta(double SequencialContaCorrente) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT TIPO_REMESSA FROM KORVA_FIN.CONTA_CORRENTE");
    q.SQL().Add(" WHERE SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");
    q.ParamByName("sequencial_conta_corrente").SetAsFloat(SequencialContaCorrente);
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

void LimparIntegracaoTitulo(double SequencialTitulo) {
    Executa({"UPDATE KORVA_FIN.TITULO_RECEBER", "   SET id_integracao_plugboleto = NULL",
             " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"},
            {{"sequencial_titulo_receber", rtl::Variant(SequencialTitulo)}});
}

void ExcluirBoletosArmazenados(double SequencialTitulo) {
    Executa({"DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO",
             " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"},
            {{"sequencial_titulo_receber", rtl::Variant(SequencialTitulo)}});
}

void GravarBoletoArmazenado(const TDadosBoleto& Dados, const std::string& Modulo, const std::string& Justificativa) {
    std::string origem, justificativa;
    if (Modulo == "FINANCEIRO") {
        origem = "M";
        justificativa = Justificativa;
    } else if (Modulo == "GESTAO_VENDAS") {
        origem = "A";
        justificativa = Justificativa;
    }
    // The bytes go through a file of that name, removed whatever happens.
    const std::string arquivo = rtl::PrivateTempDir() + rtl::ExtractFileName(Dados.nomeArquivo);
    struct TRemove {
        std::string caminho;
        ~TRemove() { rtl::DeleteFile(caminho); }
    } remove{arquivo};
    rtl::WriteFileText(arquivo, Dados.arquivoBoleto);
    const std::string lido = rtl::ReadFileText(arquivo);
    try {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO");
        q.SQL().Add("  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,");
        q.SQL().Add("   USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)");
        q.SQL().Add("VALUES (KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :sequencial_titulo_receber, :nome_arquivo,");
        q.SQL().Add("   :boleto_impresso, USER, SYSDATE, :origem, :valor_boleto, :justificativa)");
        q.ParamByName("sequencial_titulo_receber").SetAsFloat(Dados.sequencialTitulo);
        q.ParamByName("nome_arquivo").SetAsString(Dados.nomeArquivo);
        q.ParamByName("boleto_impresso").SetAsBlob(rtl::Bytes(lido.begin(), lido.end()));
        q.ParamByName("origem").SetAsString(origem);  // "" is NULL
        q.ParamByName("valor_boleto").SetAsFloat(Dados.valorBoleto);
        q.ParamByName("justificativa").SetAsString(justificativa);
        q.ExecSQL();
    } catch (const std::exception& e) {
        vcl::ShowMessage(e.what());
        throw EBoletoNaoArmazenado(e.what());
    }
}

void GravarLogPlugBoleto(const tLogBoleto& Log) {
    try {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("BEGIN");
        q.SQL().Add("  korva_fin.pkg_historico_plugboleto.inserir_log(:p_sequencial_titulo_receber, :p_json,");
        q.SQL().Add("    :p_json_retorno, :p_resultado, :p_mensagem);");
        q.SQL().Add("END;");
        q.ParamByName("p_sequencial_titulo_receber").SetAsFloat(Log.sequencial_ttulo_receber);
        q.ParamByName("p_json").SetAsString(Log.json_envio);
        q.ParamByName("p_json_retorno").SetAsString(Log.json_retorno);
        q.ParamByName("p_resultado").SetAsString(Log.resultado);
        q.ParamByName("p_mensagem").SetAsString(Log.mensagem);
        q.ExecSQL();
    } catch (...) {
        // A log that cannot be written never stops the slips.
    }
}

void AdicionarLinhaLog(vcl::TRichEdit* Log, const std::string& Texto, vcl::TColor Cor) {
    if (!Log) return;
    Log->SelAttributes.Color = Cor;
    Log->SelAttributes.Style = Cor != vcl::clBlack ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    Log->AppendLine(Texto);
    if (Log->CanFocus()) Log->SetFocus();
}

}  // namespace U_ServicosPlugBoleto
