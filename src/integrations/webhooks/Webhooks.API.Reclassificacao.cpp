#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"

#include <cmath>
#include <memory>

#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/webhooks/Webhooks.API.Conn.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace Webhooks_API_Reclassificacao {

TReclassificacao* Reclassificacao = nullptr;

namespace {

constexpr const char* kApi = "QuivelorWebhooks";
constexpr const char* kRecurso = "Reclassificacao";

// Only the branch of :tipo yields rows; the first row by date and document
// is the document's header.
constexpr const char* kCabecalho[] = {
    "SELECT CODIGO_EMPRESA \"codigo_empresa\", DATA \"data\", DOCUMENTO \"documento\"",
    "  FROM (SELECT PD.CODIGO_EMPRESA, PD.DATA_EMISSAO DATA,",
    "               'ROM' || TO_CHAR(PD.SEQUENCIAL_ROMANEIO) DOCUMENTO",
    "          FROM KORVA_VEN.PEDIDO PD",
    "         WHERE :tipo = 'FAT'",
    "           AND PD.SEQUENCIAL_ROMANEIO = :id_reclassificacao",
    "           AND EXISTS (SELECT 1",
    "                         FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IL,",
    "                              KORVA_VEN.CONTA_CORRENTE_PRODUTO CC, KORVA_VEN.PRODUTO PC,",
    "                              KORVA_MAT.MATERIAL M, KORVA_FIS.TIPO_ITEM_EFD TE",
    "                        WHERE IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
    "                          AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
    "                          AND CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA",
    "                          AND PC.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO",
    "                          AND M.CODIGO_MATERIAL = PC.CODIGO_MATERIAL",
    "                          AND TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD))",
    " ORDER BY DATA, DOCUMENTO",
};

// Origin and destination per warehouse; a line whose origin is its own
// destination moves nothing and is dropped.
constexpr const char* kItens[] = {
    "SELECT CODIGO_PRODUTO_ORIGEM \"codigo_produto_origem\",",
    "       CODIGO_ALMOXARIFADO \"codigo_almoxarifado_origem\",",
    "       ' ' \"id_endereco_origem\",",
    "       CODIGO_PRODUTO_DESTINO \"codigo_produto_destino\",",
    "       CODIGO_ALMOXARIFADO \"codigo_almoxarifado_destino\",",
    "       ' ' \"id_endereco_destino\",",
    "       QUANTIDADE \"quantidade\", PESO \"peso\"",
    "  FROM (SELECT PL.CODIGO_PRODUTO CODIGO_PRODUTO_ORIGEM, PC.CODIGO_PRODUTO CODIGO_PRODUTO_DESTINO,",
    "               IL.CODIGO_ALMOXARIFADO, COUNT(*) QUANTIDADE, SUM(IL.PESO) PESO",
    "          FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IL,",
    "               KORVA_VEN.CONTA_CORRENTE_PRODUTO CC, KORVA_VEN.PRODUTO PC, KORVA_VEN.PRODUTO PL",
    "         WHERE :tipo = 'FAT'",
    "           AND PD.SEQUENCIAL_ROMANEIO = :id_reclassificacao",
    "           AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
    "           AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
    "           AND CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA",
    "           AND PC.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO",
    "           AND PL.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO",
    "         GROUP BY PL.CODIGO_PRODUTO, PC.CODIGO_PRODUTO, IL.CODIGO_ALMOXARIFADO)",
    " WHERE CODIGO_PRODUTO_ORIGEM <> CODIGO_PRODUTO_DESTINO",
    " ORDER BY CODIGO_PRODUTO_ORIGEM, CODIGO_PRODUTO_DESTINO",
};

template <size_t N>
void Monta(db::TQuery& q, const char* const (&linhas)[N]) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
}

void Parametros(db::TQuery& q, double id, const std::string& tipo) {
    q.Close();
    q.ParamByName("id_reclassificacao").SetAsFloat(id);
    q.ParamByName("tipo").SetAsString(tipo);
}

nlohmann::ordered_json Numero(double v) {
    if (std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
    return v;
}

}  // namespace

TReclassificacao::TReclassificacao(rtl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
    TCabecalhoReclassificacao = vcl::Make<db::TQuery>(this, "TReclassificacao");
    Monta(*TCabecalhoReclassificacao, kCabecalho);
    TItemReclassificacao = vcl::Make<db::TQuery>(this, "TItemReclassificacao");
    Monta(*TItemReclassificacao, kItens);
    if (!Reclassificacao) Reclassificacao = this;
}

TReclassificacao::~TReclassificacao() {
    if (Reclassificacao == this) Reclassificacao = nullptr;
}

nlohmann::ordered_json TReclassificacao::LinhaJson(const db::TDataSet& ADados) {
    nlohmann::ordered_json linha = nlohmann::ordered_json::object();
    for (int i = 0; i < ADados.FieldCount(); ++i) {
        const db::TField& f = ADados.Fields(i);
        const std::string nome = rtl::LowerCase(f.FieldName());
        switch (f.DataType()) {
            case db::ftSmallint:
            case db::ftInteger:
            case db::ftLargeint:
            case db::ftFloat:
            case db::ftCurrency:
            case db::ftBoolean: linha[nome] = f.IsNull() ? Numero(0) : Numero(f.AsFloat()); break;
            case db::ftDateTime:
                linha[nome] = f.IsNull() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", f.AsDateTime()));
                break;
            case db::ftDate:
                linha[nome] = f.IsNull() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(rtl::FormatDateTime("yyyy-mm-dd", f.AsDateTime()));
                break;
            case db::ftTime:
                linha[nome] = f.IsNull() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(rtl::FormatDateTime("hh:nn:ss", f.AsDateTime()));
                break;
            default: linha[nome] = f.IsNull() ? std::string() : f.AsString(); break;
        }
    }
    return linha;
}

std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                                   const std::string& ATipoReclassificacao,
                                                   const std::string& AJsonRetorno) {
    // Opening the connection or reading the registry fails as an error; what
    // follows ends as the message the caller shows.
    auto conexao = std::make_unique<Webhooks_API_Conn::TConexao>(nullptr);
    if (!conexao->RecursoHabilitado(kApi, kRecurso)) return "OK";
    try {
        double id = 0;
        if (!rtl::TryStrToFloat(rtl::Trim(AId_Reclassificacao), id)) id = 0;
        Parametros(*TCabecalhoReclassificacao, id, ATipoReclassificacao);
        TCabecalhoReclassificacao->Open();
        if (TCabecalhoReclassificacao->IsEmpty()) return "OK";
        Parametros(*TItemReclassificacao, id, ATipoReclassificacao);
        TItemReclassificacao->Open();
        if (TItemReclassificacao->IsEmpty())
            return "Não foi encontrado o item para a Reclassificacao informada: " + AId_Reclassificacao;

        nlohmann::ordered_json documento =
            Webhooks_API_Conn::TConexao::RetornaHeadJson(kRecurso, Webhooks_API_Conn::TConexao::RetornaOperacao(AOperacao),
                                                          AId_Reclassificacao);
        nlohmann::ordered_json dados = LinhaJson(*TCabecalhoReclassificacao);
        nlohmann::ordered_json itens = nlohmann::ordered_json::array();
        for (TItemReclassificacao->First(); !TItemReclassificacao->Eof(); TItemReclassificacao->Next())
            itens.push_back(LinhaJson(*TItemReclassificacao));
        dados["itens"] = std::move(itens);
        documento["dados"] = std::move(dados);

        const std::string servico = conexao->RetornaNomeServico(kApi, kRecurso);
        int status = 0;
        return conexao->RequestJson(kApi, "I", servico, AId_Reclassificacao, documento, status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace Webhooks_API_Reclassificacao
