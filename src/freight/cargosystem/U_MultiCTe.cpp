// The cargo-system screen: its components and queries, the refresh and the
// button states, the invoice selection, the progress log and the frame every
// call to the cargo system goes through.
#include "freight/cargosystem/U_MultiCTe.h"

#include <initializer_list>
#include <utility>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "freight/cargosystem/Cargas.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/LoadIntegrationContracts.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_MultiCTe* F_MultiCTe = nullptr;

namespace {

// The cargo system's situations of a load and their texts in the header.
constexpr std::pair<const char*, const char*> kSituacoesCarga[] = {
    {"NaLogistica", "Na Logística"},
    {"Nova", "Nova"},
    {"CalculoFrete", "Cálculo de Frete"},
    {"AgTransportador", "Aguardando Transportador"},
    {"AgNFe", "Aguardando NFe"},
    {"PendeciaDocumentos", "Pendência de Documentos"},
    {"AgImpressaoDocumentos", "Aguardando Impressão dos Documentos"},
    {"ProntoTransporte", "Pronto para Transporte"},
    {"EmTransporte", "Em Transporte"},
    {"LiberadoPagamento", "Liberado para Pagamento"},
    {"Encerrada", "Encerrada"},
    {"Cancelada", "Cancelada"},
    {"AgIntegracao", "Aguardando Integração"},
    {"EmTransbordo", "Em Transbordo"},
    {"Anulada", "Anulada"},
    {"Todas", "Todas"},
    {"PermiteCTeManual", "Permite CTe Manual"},
};

// DECODE(coluna, 'X', 'texto', ..., padrao) over a code table.
template <class Tabela>
std::string Decode(const std::string& coluna, const Tabela& tabela, const char* padrao) {
    std::string s = "DECODE(" + coluna;
    for (const auto& [codigo, texto] : tabela) s += std::string(", '") + codigo + "', '" + texto + "'";
    if (padrao) s += std::string(", '") + padrao + "'";
    return s + ")";
}

db::TQuery* Cria(rtl::TComponent* dono, const char* nome, std::initializer_list<std::string> linhas) {
    db::TQuery* q = Make<db::TQuery>(dono, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const std::string& l : linhas) q->SQL().Add(l);
    return q;
}

// The service files behind the registry's base address.
constexpr const char* kServicos[] = {"Cargas.svc", "NFe.svc", "CTe.svc", "MDFe.svc"};

// The data-contract namespaces the cargo system reads products and drivers in.
const std::string kNsPedido =
    std::string(cargosystem::ns::DataContractBase) + "Dominio.ObjetosDeValor.Embarcador.Pedido";
const std::string kNsCarga = std::string(cargosystem::ns::DataContractBase) + "Dominio.ObjetosDeValor.Embarcador.Carga";

using foundation_detail::Consulta;

}  // namespace

// ---- the header object -----------------------------------------------------------------

net::TSOAPHeader TSOAPCredentials::ObjectToSOAP() const {
    net::TSOAPHeader h;
    h.Name = "Token";
    h.Namespace = "Token";
    h.Value = Token;
    return h;
}

// ---- components ------------------------------------------------------------------------

TF_MultiCTe::TF_MultiCTe(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_MultiCTe");
    SetCaption("Multi CTe");
    Position = poScreenCenter;
    ClientWidth = 980;
    ClientHeight = 600;
    ClearOnFree(F_MultiCTe);

    B_Localiza = Make<TSpeedButton>(this, ToolBar1, "B_Localiza").Caption("&Localiza").Hint("Localizar Notas Fiscais")
                     .ShowHint(true).Size(65, 26);

    // Queries.
    Q_Romaneio = Cria(this, "Q_Romaneio", {
        "SELECT ro.sequencial_romaneio, ro.codigo_empresa, tr.sequencial_transportadora, tr.razao_social,",
        "       REPLACE(ro.placa_veiculo, ' ', '') placa_veiculo, ro.placa_carreta, ro.placa_carreta2,",
        "       NVL(tr.uf_placa, ro.uf_placa) uf_placa,",
        "       DECODE(ro.tipo_transporte, 'PR', 0, 1) tipo_transporte,",
        "       tot.codigo_integracao_multicte tipo_operacao, tot.descricao descricao_tipo_operacao,",
        "       rm.mdfe_numero, rm.mdfe_serie, rm.mdfe_situacao, rm.protocolo_integracao, rm.situacao_cancelamento,",
        "       rm.id_romaneio_multicte, rm.situacao_carga_multicte,",
        "       DECODE(rm.mdfe_situacao, 'D', 'Digitação', 'A', 'Autorizada', 'G', 'Denegada', 'C', 'Cancelada',",
        "              'E', 'Encerrada', 'P', 'Processamento', 'Não Emitido') mdfe_descricao_situacao,",
        "       rm.mdfe_numero || ' - ' || rm.mdfe_serie mdfe_descricao_numero,",
        "       tr.sequencial_transportadora || ' - ' || tr.razao_social descricao_transportador,",
        "       " + Decode("rm.situacao_carga_multicte", kSituacoesCarga, "Aguardando Envio") +
            " descr_sit_carga_multicte",
        "  FROM korva_ven.romaneio ro",
        "  LEFT JOIN korva_ven.transportadora tr ON tr.sequencial_transportadora = ro.sequencial_transportadora",
        "  LEFT JOIN korva_ven.romaneio_multicte rm ON rm.sequencial_romaneio = ro.sequencial_romaneio",
        "                                          AND NVL(rm.situacao_cancelamento, 'X') <> 'C'",
        "  LEFT JOIN korva_ven.tipo_operacao_transp tot ON tot.id_tipo_operacao_transp = ro.id_tipo_operacao_transp",
        " WHERE ro.sequencial_romaneio = :sequencial_romaneio",
    });
    Q_NotasFiscais = Cria(this, "Q_NotasFiscais", {
        "SELECT V.*,",
        "       V.QTD_PEDIDOS - V.ORDEM_CARREGAMENTO + 1 ORDEM_ENTREGA,",
        "       COUNT(*) OVER () - SUM(NVL(V.INTEGRADO, 0)) OVER () TOTAL_NAO_INTEGRADO",
        "  FROM (",
        "SELECT DECODE(NF.SITUACAO, 'P', 1, 'D', 1, 0) SEL,",
        "       MD.CODIGO MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.SITUACAO,",
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO),1,100) SITUACAO_NOTA,",
        "       ED.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, ED.NOME NOME_DEST, PED.NUMERO_PEDIDO, NF.ID_NOTA_FISCAL,",
        "       NF.CODIGO_EMPRESA, NF.VALOR_TOTAL, NF.PESO_BRUTO, NF.PESO_LIQUIDO, N.SEQUENCIAL_ROMANEIO,",
        "       PED.SEQUENCIAL_PEDIDO,",
        "       ED.CPF_CNPJ CNPJ_CPF_DEST, 3 CODIGO_ATIVIDADE_DEST, TRIM(ED.ENDERECO) LOGRADOURO_DEST,",
        "       ED.NUMERO NUMERO_DEST, ED.BAIRRO BAIRRO_DEST, ED.CEP CEP_DEST,",
        "       CD.CODIGO_MUNICIPIO_IBGE CODIGO_MUNICIPIO_DEST, NVL(CD.DESCRICAO, ED.CIDADE) MUNICIPIO_DEST,",
        "       '0' NUMERO_CARTAO_CIOT_DEST, ED.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_DEST, ED.TIPO_ENTIDADE TIPO_DEST,",
        "       EM.NOME NOME_MOTORISTA, EM.CPF_CNPJ CPF_MOTORISTA,",
        "       (SELECT COUNT(DISTINCT NVL(N2.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N2.SEQUENCIAL_PEDIDO))",
        "          FROM KORVA_MAT.NOTA_SAIDA N2 WHERE N2.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO) QTD_PEDIDOS,",
        "       PED.ORDEM_CARREGAMENTO,",
        "       CASE WHEN ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) = 0 THEN NVL(SE.DISTANCIA_KM, 0)",
        "            ELSE ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) END TOTAL_KM,",
        "       MC.ID_ITEM_MULTICTE, MC.INTEGRADO, MC.PROTOCOLO_INTEGRACAO, MC.PROTOCOLO_INTEGRACAO_CARGA, MC.TOKEN_NF,",
        "       MC.CTE_NUMERO, MC.CTE_SERIE, MC.CTE_CHAVE_ACESSO, MC.CTE_DATA_EMISSAO, MC.CTE_SITUACAO, MC.CTE_XML,",
        "       MC.CTE_PDF, MC.CTE_LOG_ERROS, MC.CTE_FINALIZADO,",
        "       DECODE(MC.INTEGRADO, 1, 'SIM', 'NÃO') CTE_INTEGRADO,",
        "       DECODE(MC.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', 'Digitação',",
        "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada',",
        "              'I', 'Incompleta') DESCRICAO_CTE_SITUACAO",
        "  FROM KORVA_MAT.NOTA_SAIDA N",
        "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "  JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NVL(N.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N.SEQUENCIAL_PEDIDO)",
        "  JOIN KORVA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
        "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO",
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO",
        "  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD",
        "         ON MD.ID_MODELO_DOCUMENTO_EFD = NVL(NF.ID_MODELO_DOCUMENTO_EFD, CAT.ID_MODELO_DOCUMENTO_EFD)",
        "  LEFT JOIN KORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA",
        "  LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = ED.CEP",
        "  LEFT JOIN KORVA_FIN.CIDADE CD ON CD.ID_CIDADE = CP.CODIGO_CIDADE",
        "  LEFT JOIN KORVA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
        "  LEFT JOIN KORVA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FM.ID_ENTIDADE",
        "  LEFT JOIN (SELECT M.* FROM KORVA_VEN.ITEM_MULTICTE M",
        "              WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO_MULTICTE RC",
        "                                 WHERE RC.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO",
        "                                   AND RC.PROTOCOLO_INTEGRACAO = M.PROTOCOLO_INTEGRACAO_CARGA",
        "                                   AND RC.SITUACAO_CANCELAMENTO = 'C')) MC",
        "         ON MC.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND MC.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
        " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND (NVL(PED.REENTREGA, 0) <> 1",
        "        OR EXISTS (SELECT 1 FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
        "                    WHERE CE.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
        "                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = N.SEQUENCIAL_ROMANEIO",
        "                      AND CE.SITUACAO = 'F'))",
        ") V",
        " ORDER BY V.NUMERO_DOCUMENTO",
    });
    // The grid's marks are edited in the cache and never written.
    Q_NotasFiscais->SetCachedUpdates(true);
    Q_DadosAPI = Cria(this, "Q_DadosAPI", {
        "SELECT P.CODIGO_FILIAL_INTEG_MULTI_CTE, P.ID_INTEGRACAO_API_MULTI_CTE, IA.NOME, IA.URL, IA.USUARIO,",
        "       IA.SENHA, TRIM(IA.TOKEN) TOKEN, IA.VALIDADE_TOKEN",
        "  FROM KORVA_VEN.PARAMETROS P, KORVA_MAT.INTEGRACAO_API IA",
        " WHERE IA.ID_INTEGRACAO_API(+) = P.ID_INTEGRACAO_API_MULTI_CTE",
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    Q_Remetente = Cria(this, "Q_Remetente", {
        "SELECT E.CGC CNPJ_CPF, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, 2 CODIGO_ATIVIDADE, 0 NUMERO_CARTAO_CIOT,",
        "       E.CEP, CD.CODIGO_MUNICIPIO_IBGE, E.FONE, E.NOME_FANTASIA, E.RAZAO_SOCIAL, E.TIPO_PESSOA,",
        "       E.INSCRICAO_ESTADUAL",
        "  FROM KORVA_FIS.EMPRESA E, KORVA_FIN.CEP C, KORVA_FIN.CIDADE CD",
        " WHERE C.CEP(+) = E.CEP",
        "   AND CD.ID_CIDADE(+) = C.CODIGO_CIDADE",
        "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    Q_Transportadora = Cria(this, "Q_Transportadora", {
        "SELECT TR.CGC CNPJ_CPF, TR.ENDERECO, TR.NUMERO, TR.BAIRRO, TR.CIDADE, TR.CEP, TR.RNTRC,",
        "       NVL(TR.LIBERACAO_PAGAMENTO, 0) LIBERACAO_PAGAMENTO, CD.CODIGO_MUNICIPIO_IBGE, TR.TELEFONE FONE,",
        "       E.FANTASIA NOME_FANTASIA, TR.RAZAO_SOCIAL, E.TIPO_ENTIDADE TIPO_PESSOA, TR.INSCRICAO_ESTADUAL",
        "  FROM KORVA_VEN.TRANSPORTADORA TR, KORVA_VEN.ENTIDADE E, KORVA_FIN.CEP C, KORVA_FIN.CIDADE CD",
        " WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE",
        "   AND C.CEP(+) = E.CEP",
        "   AND CD.ID_CIDADE(+) = C.CODIGO_CIDADE",
        "   AND TR.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
    });
    // The tractor and the two trailers, one select each.
    {
        std::initializer_list<std::string> nada{};
        Q_Veiculo = Cria(this, "Q_Veiculo", nada);
        struct Placa {
            int ordem, tipo, modelo;
            const char* coluna;
        };
        const Placa placas[] = {{1, 0, 4, "R.PLACA_VEICULO"}, {2, 1, 3, "R.PLACA_CARRETA"}, {3, 1, 3, "R.PLACA_CARRETA2"}};
        for (const Placa& p : placas) {
            const std::string placa = std::string("REPLACE(REPLACE(") + p.coluna + ", ' ', ''), '-', '')";
            if (p.ordem > 1) Q_Veiculo->SQL().Add("UNION ALL");
            for (const std::string& l : {
                     "SELECT " + std::to_string(p.ordem) + " ORDEM, " + std::to_string(p.tipo) + " TIPO_VEICULO, " +
                         placa + " PLACA_VEICULO, " + std::to_string(p.modelo) + " TIPO_MODELO_VEICULAR_CARGA,",
                     std::string("       DECODE(E.TIPO_RODADO, '01', 1, '02', 2, '03', 3, '04', 4, '05', 5, '06', 6, 0) "
                                 "TIPO_RODADO,"),
                     std::string("       DECODE(E.TIPO_CARROCERIA, '01', 1, '02', 2, '03', 3, '04', 4, '05', 6, 0) "
                                 "TIPO_CARROCERIA,"),
                     std::string("       E.RNTRC, E.CAPACIDADE_CARGA, E.CAPACIDADE_M3, "
                                 "TO_CHAR(E.DATA_AQUISICAO, 'dd/MM/yyyy') DATA_AQUISICAO,"),
                     std::string("       E.UF_PLACA, E.RENAVAM, TF.CODIGO_TIPO CODIGO_MODELO_VEICULAR, "
                                 "TF.DESCRICAO DESCRICAO_MODELO_VEICULAR"),
                     std::string("  FROM KORVA_VEN.ROMANEIO R"),
                     "  LEFT JOIN KORVA_FRO.EQUIPAMENTO E ON REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') = " + placa,
                     std::string("  LEFT JOIN KORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO"),
                     std::string(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                     std::string("   AND ") + p.coluna + " IS NOT NULL",
                 })
                Q_Veiculo->SQL().Add(l);
        }
        Q_Veiculo->SQL().Add(" ORDER BY 1");
    }
    Q_ItensNotaFiscal = Cria(this, "Q_ItensNotaFiscal", {
        "SELECT X.*,",
        "       CASE WHEN X.QTD_RESFRIADO > 0 AND X.QTD_RESFRIADO = X.QTD_LINHAS THEN 1",
        "            WHEN X.QTD_CONGELADO > 0 AND X.QTD_CONGELADO = X.QTD_LINHAS THEN 2",
        "            ELSE 3 END CODIGO_TIPO_CARGA,",
        "       CASE WHEN X.QTD_RESFRIADO > 0 AND X.QTD_RESFRIADO = X.QTD_LINHAS THEN 'RESFRIADO'",
        "            WHEN X.QTD_CONGELADO > 0 AND X.QTD_CONGELADO = X.QTD_LINHAS THEN 'CONGELADO'",
        "            ELSE 'MISTA' END DESCRICAO_TIPO_CARGA",
        "  FROM (SELECT I.*, M.PESO_LIQUIDO, M.PESO_BRUTO, G.CODIGO_GRUPO, G.NOME DESCRICAO_GRUPO,",
        "               COUNT(*) OVER (PARTITION BY I.ID_ITEM_NOTA) QTD_LINHAS,",
        "               SUM(CASE WHEN UPPER(T.DESCRICAO) = 'RESFRIADO' THEN 1 ELSE 0 END)",
        "                   OVER (PARTITION BY I.ID_ITEM_NOTA) QTD_RESFRIADO,",
        "               SUM(CASE WHEN UPPER(T.DESCRICAO) = 'CONGELADO' THEN 1 ELSE 0 END)",
        "                   OVER (PARTITION BY I.ID_ITEM_NOTA) QTD_CONGELADO",
        "          FROM KORVA_NFE.ITEM_NOTA I",
        "          JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        "          JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
        "          JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
        "          LEFT JOIN KORVA_VEN.TIPO_CONSERVACAO T ON T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO",
        "         WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) X",
        " ORDER BY X.ID_ITEM_NOTA, X.SEQUENCIAL_PRODUTO",
    });
    Q_RomaneioMultiCTe = Cria(this, "Q_RomaneioMultiCTe", {
        "SELECT RM.* FROM KORVA_VEN.ROMANEIO_MULTICTE RM",
        " WHERE RM.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND NVL(RM.SITUACAO_CANCELAMENTO, 'X') <> 'C'",
    });
    Q_RomaneioMultiCTe->SetCachedUpdates(true);
    UPD_RomaneioMultiCTe = Make<db::TUpdateSQL>(this, "UPD_RomaneioMultiCTe").Get();
    for (const char* l : {
             "INSERT INTO KORVA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO,",
             "       SITUACAO_CARGA_MULTICTE, MDFE_NUMERO, MDFE_SERIE, MDFE_CHAVE_ACESSO, MDFE_DATA_EMISSAO, MDFE_SITUACAO)",
             "VALUES (:ID_ROMANEIO_MULTICTE, :SEQUENCIAL_ROMANEIO, :PROTOCOLO_INTEGRACAO, :SITUACAO_CARGA_MULTICTE,",
             "        :MDFE_NUMERO, :MDFE_SERIE, :MDFE_CHAVE_ACESSO, :MDFE_DATA_EMISSAO, :MDFE_SITUACAO)",
         })
        UPD_RomaneioMultiCTe->InsertSQL().Add(l);
    for (const char* l : {
             "UPDATE KORVA_VEN.ROMANEIO_MULTICTE",
             "   SET SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO,",
             "       SITUACAO_CARGA_MULTICTE = :SITUACAO_CARGA_MULTICTE, MDFE_NUMERO = :MDFE_NUMERO,",
             "       MDFE_SERIE = :MDFE_SERIE, MDFE_CHAVE_ACESSO = :MDFE_CHAVE_ACESSO,",
             "       MDFE_DATA_EMISSAO = :MDFE_DATA_EMISSAO, MDFE_SITUACAO = :MDFE_SITUACAO,",
             "       SITUACAO_CANCELAMENTO = :SITUACAO_CANCELAMENTO, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,",
             "       MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO,",
             "       MOTIVO_REJEICAO_CANCELAMENTO = :MOTIVO_REJEICAO_CANCELAMENTO",
             " WHERE ID_ROMANEIO_MULTICTE = :OLD_ID_ROMANEIO_MULTICTE",
         })
        UPD_RomaneioMultiCTe->ModifySQL().Add(l);
    Q_RomaneioMultiCTe->SetUpdateObject(UPD_RomaneioMultiCTe);
    Q_ItemMultiCTe = Cria(this, "Q_ItemMultiCTe", {
        "SELECT MC.* FROM KORVA_VEN.ITEM_MULTICTE MC",
        " WHERE MC.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND MC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO_MULTICTE RC",
        "                    WHERE RC.SEQUENCIAL_ROMANEIO = MC.SEQUENCIAL_ROMANEIO",
        "                      AND RC.PROTOCOLO_INTEGRACAO = MC.PROTOCOLO_INTEGRACAO_CARGA",
        "                      AND RC.SITUACAO_CANCELAMENTO = 'C')",
    });
    Q_ItemMultiCTe->SetCachedUpdates(true);
    UPD_ItemMultiCTe = Make<db::TUpdateSQL>(this, "UPD_ItemMultiCTe").Get();
    for (const char* l : {
             "INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO,",
             "       PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA, TOKEN_NF, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO,",
             "       CTE_DATA_EMISSAO, CTE_SITUACAO)",
             "VALUES (:ID_ITEM_MULTICTE, :SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO, :INTEGRADO, :PROTOCOLO_INTEGRACAO,",
             "        :PROTOCOLO_INTEGRACAO_CARGA, :TOKEN_NF, :CTE_NUMERO, :CTE_SERIE, :CTE_CHAVE_ACESSO,",
             "        :CTE_DATA_EMISSAO, :CTE_SITUACAO)",
         })
        UPD_ItemMultiCTe->InsertSQL().Add(l);
    for (const char* l : {
             "UPDATE KORVA_VEN.ITEM_MULTICTE",
             "   SET INTEGRADO = :INTEGRADO, PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO,",
             "       PROTOCOLO_INTEGRACAO_CARGA = :PROTOCOLO_INTEGRACAO_CARGA, TOKEN_NF = :TOKEN_NF,",
             "       CTE_NUMERO = :CTE_NUMERO, CTE_SERIE = :CTE_SERIE, CTE_CHAVE_ACESSO = :CTE_CHAVE_ACESSO,",
             "       CTE_DATA_EMISSAO = :CTE_DATA_EMISSAO, CTE_SITUACAO = :CTE_SITUACAO",
             " WHERE ID_ITEM_MULTICTE = :OLD_ID_ITEM_MULTICTE",
         })
        UPD_ItemMultiCTe->ModifySQL().Add(l);
    Q_ItemMultiCTe->SetUpdateObject(UPD_ItemMultiCTe);
    // The CT-e import: the company's NF-e parameters (it reads the state)
    // and the cargo-system entries of the sales parameters.
    Q_ParametrosEDoc = Cria(this, "Q_ParametrosEDoc", {
        "select p.xml_usuario, lower(p.xml_host) xml_host, p.xml_porta, p.xml_grupo, p.xml_senha,",
        "       p.edoc_serie_scan, p.edoc_motivos_contingencia, p.edoc_delimitador,",
        "       korva.so_numero(e.cgc) cnpj, p.identificacao_ambiente_nfe, uf.fuso_horario, e.uf",
        "  from korva_nfe.parametros p, korva_fis.empresa e, korva_mat.estado uf",
        " where p.codigo_empresa = e.codigo_empresa",
        "   and uf.uf = e.uf",
        "   and p.codigo_empresa = decode(:codigo_empresa, 0, korva.pkg_korva.get_empresa, :codigo_empresa)",
    });
    Q_ParametroMultiCte = Cria(this, "Q_ParametroMultiCte", {
        "SELECT NVL(P.MULTICTE_CATEGORIA,0) MULTICTE_CATEGORIA,",
        "       NVL(P.MULTICTE_COMP_CATEGORIA,0) MULTICTE_COMP_CATEGORIA,",
        "       NVL(P.MULTICTE_CONTA_CONTABIL,0) MULTICTE_CONTA_CONTABIL,",
        "       NVL(P.MULTICTE_OBJETO_CUSTO,0) MULTICTE_OBJETO_CUSTO,",
        "       CC_MC.DESCRICAO DESCR_CONTA_CONTABIL_MC,",
        "       OC_MC.DESCRICAO DESCR_OBJETO_CUSTO_MC,",
        "       NVL(CC_MC.POSSUI_CENTRO_CUSTO,0) POSSUI_CENTRO_CUSTO,",
        "       CC_MC.CONTA",
        "  FROM KORVA_VEN.PARAMETROS P, KORVA_GER.OBJETO_CUSTO OC_MC, KORVA_FIS.CONTA_CONTABIL CC_MC",
        " WHERE OC_MC.CODIGO_OBJETO_CUSTO(+) = P.MULTICTE_OBJETO_CUSTO",
        "   AND CC_MC.CODIGO_CONTA_CONTABIL(+) = P.MULTICTE_CONTA_CONTABIL",
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    DS_Romaneio = Make<db::TDataSource>(this, "DS_Romaneio").Get();
    DS_Romaneio->SetDataSet(Q_Romaneio);
    DS_NotasFiscais = Make<db::TDataSource>(this, "DS_NotasFiscais").Get();
    DS_NotasFiscais->SetDataSet(Q_NotasFiscais);

    // Header.
    pnlCabecalho = Make<TPanel>(this, this, "pnlCabecalho").Align(alTop).Height(64);
    int rotulos = 0;
    auto rotulo = [&](vcl::TWinControl* pai, const char* texto, int x, int y) {
        Make<TLabel>(this, pai, "Label" + std::to_string(++rotulos)).Caption(texto).Pos(x, y);
    };
    auto campo = [&](vcl::TWinControl* pai, const char* nome, const char* coluna, int x, int y, int largura) {
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(x, y, largura, 17).Get();
        t->SetDataSource(DS_Romaneio);
        t->SetDataField(coluna);
        return t;
    };
    rotulo(pnlCabecalho, "Romaneio", 8, 8);
    dbRomaneio = campo(pnlCabecalho, "dbRomaneio", "sequencial_romaneio", 90, 8, 100);
    rotulo(pnlCabecalho, "Transportador", 8, 26);
    dbTransportador = campo(pnlCabecalho, "dbTransportador", "descricao_transportador", 90, 26, 330);
    rotulo(pnlCabecalho, "Placa", 8, 44);
    dbPlaca = campo(pnlCabecalho, "dbPlaca", "placa_veiculo", 90, 44, 100);
    rotulo(pnlCabecalho, "Sitação Carga", 200, 44);
    dbSituacaoCarga = campo(pnlCabecalho, "dbSituacaoCarga", "descr_sit_carga_multicte", 290, 44, 240);
    gbMDFeCabecalho = Make<TGroupBox>(this, pnlCabecalho, "gbMDFeCabecalho").Caption("MDFe").Bounds(560, 2, 300, 58);
    rotulo(gbMDFeCabecalho, "Número", 8, 16);
    dbMDFeNumero = campo(gbMDFeCabecalho, "dbMDFeNumero", "mdfe_descricao_numero", 70, 16, 200);
    rotulo(gbMDFeCabecalho, "Situação", 8, 34);
    dbMDFeSituacao = campo(gbMDFeCabecalho, "dbMDFeSituacao", "mdfe_descricao_situacao", 70, 34, 200);

    // Progress and buttons below the grid.
    gbProgresso = Make<TGroupBox>(this, this, "gbProgresso").Caption("Progresso").Align(alBottom).Height(150);
    RichEditProgresso = Make<TRichEdit>(this, gbProgresso, "RichEditProgresso").Align(alClient).ReadOnly(true);
    pnlBotoes = Make<TPanel>(this, this, "pnlBotoes").Align(alBottom).Height(56);
    b_SelecionarTodos = Make<TButton>(this, pnlBotoes, "b_SelecionarTodos").Caption("Todos").Hint("Selecionar Todos")
                            .ShowHint(true).Bounds(4, 16, 60, 25);
    b_DesmarcarTodos = Make<TButton>(this, pnlBotoes, "b_DesmarcarTodos").Caption("Nenhum").Hint("Desmarcar Todos")
                           .ShowHint(true).Bounds(66, 16, 60, 25);
    b_InverterSelecao = Make<TButton>(this, pnlBotoes, "b_InverterSelecao").Caption("Inverter")
                            .Hint("Inverter Seleção").ShowHint(true).Bounds(128, 16, 60, 25);
    gbOperacoes = Make<TGroupBox>(this, pnlBotoes, "gbOperacoes").Caption("Operações").Bounds(200, 2, 260, 50);
    btnEnviarNFe = Make<TButton>(this, gbOperacoes, "btnEnviarNFe").Caption("Envia").Bounds(8, 18, 76, 25);
    btnResolveNFe = Make<TButton>(this, gbOperacoes, "btnResolveNFe").Caption("Resolve").Bounds(90, 18, 76, 25)
                        .Enabled(false);
    btnCancelaNFe = Make<TButton>(this, gbOperacoes, "btnCancelaNFe").Caption("Cancela").Bounds(172, 18, 76, 25)
                        .Enabled(false);
    gbCTe = Make<TGroupBox>(this, pnlBotoes, "gbCTe").Caption("CTe").Bounds(470, 2, 176, 50);
    btnVisualizaCTe = Make<TButton>(this, gbCTe, "btnVisualizaCTe").Caption("Visualizar").Bounds(8, 18, 76, 25)
                          .Enabled(false);
    btnImprimeCTe = Make<TButton>(this, gbCTe, "btnImprimeCTe").Caption("Imprimir").Bounds(90, 18, 76, 25)
                        .Enabled(false);
    gbMDFe = Make<TGroupBox>(this, pnlBotoes, "gbMDFe").Caption("MDFe").Bounds(656, 2, 176, 50);
    btnVisualizaMDFe = Make<TButton>(this, gbMDFe, "btnVisualizaMDFe").Caption("Visualizar").Bounds(8, 18, 76, 25)
                           .Enabled(false);
    btnImprimeMDFe = Make<TButton>(this, gbMDFe, "btnImprimeMDFe").Caption("Imprimir").Bounds(90, 18, 76, 25)
                         .Enabled(false);

    // The invoices' grid.
    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Align(alClient).Get();
    cxGrid1DBBandedTableView1 = Make<TcxGridDBBandedTableView>(this, cxGrid1, "cxGrid1DBBandedTableView1").Get();
    auto* view = cxGrid1DBBandedTableView1;
    view->DataController.SetDataSource(DS_NotasFiscais);
    view->DataController.KeyFieldNames = "ID_NOTA_FISCAL";
    view->OptionsCustomize.ColumnSorting = false;
    view->OptionsCustomize.ColumnFiltering = false;
    view->OptionsCustomize.ColumnMoving = false;
    view->Bands.Add()->Caption = "Notas Fiscais Emitidas";
    view->Bands.Add()->Caption = "MultiCTe";
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura, banda;
    };
    auto coluna = [&](const Coluna& c) {
        auto* col = Make<TcxGridDBBandedColumn>(this, view, std::string("cxGrid") + c.campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.titulo))
                        .Set(&TcxGridColumn::Width, c.largura)
                        .Get();
        col->DataBinding.FieldName = c.campo;
        col->Position.BandIndex = c.banda;
        col->Options.Editing = false;
        col->Options.Sorting = false;
        col->Options.Filtering = false;
        col->Options.Moving = false;
        return col;
    };
    for (const Coluna& c : {Coluna{"MODELO", "Mod.", 35, 0}, Coluna{"ESPECIE", "Esp", 40, 0},
                            Coluna{"SERIE", "Série", 40, 0}, Coluna{"NUMERO_DOCUMENTO", "Documento", 70, 0},
                            Coluna{"SITUACAO_NOTA", "Situação", 110, 0}, Coluna{"CODIGO_ENTIDADE_DEST", "Destinatário", 70, 0},
                            Coluna{"NOME_DEST", "Razão Social", 200, 0}, Coluna{"NUMERO_PEDIDO", "Pedido", 70, 0},
                            Coluna{"CTE_INTEGRADO", "Integrado", 60, 1}})
        coluna(c);
    cxGridSEL = coluna({"SEL", "", 24, 1});
    cxGridSEL->Options.Editing = true;
    auto& marca = cxGridSEL->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    marca.ImmediatePost = true;
    coluna({"CTE_NUMERO", "CTe", 60, 1});
    coluna({"DESCRICAO_CTE_SITUACAO", "Situação CTe", 100, 1});
    cxGridID_NOTA_FISCAL = coluna({"ID_NOTA_FISCAL", "ID_NOTA_FISCAL", 60, 0});
    cxGridID_NOTA_FISCAL->Visible = false;
    cxGridID_ITEM_MULTICTE = coluna({"ID_ITEM_MULTICTE", "ID_ITEM_MULTICTE", 60, 1});
    cxGridID_ITEM_MULTICTE->Visible = false;
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1").Get();
    cxGrid1Level1->SetGridView(view);

    OnCreate = rtl::Bind(this, &TF_MultiCTe::FormCreate);
    OnShow = rtl::Bind(this, &TF_MultiCTe::FormShow);
    OnDestroy = rtl::Bind(this, &TF_MultiCTe::FormDestroy);
    B_Localiza->OnClick = rtl::Bind(this, &TF_MultiCTe::B_LocalizaClick);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_MultiCTe::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_MultiCTe::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &TF_MultiCTe::b_InverterSelecaoClick);
    btnEnviarNFe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnEnviarNFeClick);
    btnCancelaNFe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnCancelaNFeClick);
    btnResolveNFe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnResolveNFeClick);
    btnVisualizaCTe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnVisualizaCTeClick);
    btnImprimeCTe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnImprimeCTeClick);
    btnVisualizaMDFe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnVisualizaMDFeClick);
    btnImprimeMDFe->OnClick = rtl::Bind(this, &TF_MultiCTe::btnImprimeMDFeClick);
    Q_RomaneioMultiCTe->AfterInsert = rtl::Bind(this, &TF_MultiCTe::Q_RomaneioMultiCTeAfterInsert);
    Q_RomaneioMultiCTe->AfterPost = rtl::Bind(this, &TF_MultiCTe::Q_RomaneioMultiCTeAfterPost);
    Q_ItemMultiCTe->AfterInsert = rtl::Bind(this, &TF_MultiCTe::Q_ItemMultiCTeAfterInsert);
    Q_ItemMultiCTe->AfterPost = rtl::Bind(this, &TF_MultiCTe::Q_ItemMultiCTeAfterPost);
}

void TF_MultiCTe::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    FXMLRequest.clear();
    FXMLResponse.clear();
}

void TF_MultiCTe::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    B_LocalizaClick(Sender);
}

void TF_MultiCTe::FormDestroy(rtl::TObject* Sender) {
    FXMLRequest.clear();
    FXMLResponse.clear();
    TF_Single_Form5::FormDestroy(Sender);
}

// ---- refresh -----------------------------------------------------------------------------

void TF_MultiCTe::B_LocalizaClick(rtl::TObject*) {
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("sequencial_romaneio").SetAsFloat(FSequencialRomaneio);
    Q_Romaneio->Open();
    Q_NotasFiscais->Close();
    Q_NotasFiscais->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_NotasFiscais->Open();
    if (Q_Romaneio->IsEmpty()) return;

    const rtl::Variant empresa = Q_Romaneio->FieldByName("codigo_empresa").Value();
    Q_DadosAPI->Close();
    Q_DadosAPI->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    Q_DadosAPI->Open();
    Q_Remetente->Close();
    Q_Remetente->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    Q_Remetente->Open();
    Q_Transportadora->Close();
    Q_Transportadora->ParamByName("SEQUENCIAL_TRANSPORTADORA")
        .SetValue(Q_Romaneio->FieldByName("sequencial_transportadora").Value());
    Q_Transportadora->Open();

    const bool conhecida = !Q_Romaneio->FieldByName("situacao_carga_multicte").AsString().empty();
    btnEnviarNFe->SetCaption(conhecida ? "Reenvia" : "Envia");
    btnResolveNFe->SetEnabled(conhecida);
    btnCancelaNFe->SetEnabled(conhecida);
    const bool cte = !Q_NotasFiscais->IsEmpty() && Q_NotasFiscais->FieldByName("CTE_SITUACAO").AsString() == "A";
    btnVisualizaCTe->SetEnabled(cte);
    btnImprimeCTe->SetEnabled(cte);
    const bool mdfe = Q_Romaneio->FieldByName("mdfe_situacao").AsString() == "A";
    btnVisualizaMDFe->SetEnabled(mdfe);
    btnImprimeMDFe->SetEnabled(mdfe);
}

// ---- selection ---------------------------------------------------------------------------

void TF_MultiCTe::b_SelecionarTodosClick(rtl::TObject*) { MarcaTodos(1); }
void TF_MultiCTe::b_DesmarcarTodosClick(rtl::TObject*) { MarcaTodos(0); }
void TF_MultiCTe::b_InverterSelecaoClick(rtl::TObject*) { InverteSelecao(); }

void TF_MultiCTe::MarcaTodos(int Marca) {
    Q_NotasFiscais->Close();
    Q_NotasFiscais->Open();
    Q_NotasFiscais->First();
    int limite = 0;
    if (Marca == 1 && cxGrid1DBBandedTableView1->RowRecords().size() > 50 &&
        vcl::Application->MessageBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção",
                                     vcl::MB_YESNO | vcl::MB_ICONQUESTION) == vcl::IDYES) {
        // The authorised and transmitted invoices past the first 50 go unticked.
        Q_NotasFiscais->DisableControls();
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            const std::string s = Q_NotasFiscais->FieldByName("SITUACAO").AsString();
            if (s != "A" && s != "T") continue;
            Q_NotasFiscais->Edit();
            Q_NotasFiscais->FieldByName("SEL").SetAsInteger(0);
            Q_NotasFiscais->Post();
        }
        Q_NotasFiscais->EnableControls();
        limite = 50;
    }
    U_Progresso::MarcaSelecao(cxGrid1DBBandedTableView1, Q_NotasFiscais,
                              Marca == 1 ? U_Progresso::TMarca::Seleciona : U_Progresso::TMarca::Desmarca, limite,
                              /*zeraAlemDoLimite=*/false);
}

void TF_MultiCTe::InverteSelecao() {
    U_Progresso::MarcaSelecao(cxGrid1DBBandedTableView1, Q_NotasFiscais,
                              U_Progresso::TMarca::Inverte);
}

int TF_MultiCTe::QuantidadeSelecionados() {
    int n = 0;
    auto* view = cxGrid1DBBandedTableView1;
    for (int rec : view->RowRecords()) {
        const rtl::Variant v = view->DataController.Values(rec, cxGridSEL->Index());
        if (!v.IsNullOrEmpty() && v.AsInteger() == 1) ++n;
    }
    return n;
}

int TF_MultiCTe::Inteiro(db::TQuery* q, const char* campo) {
    const db::TField& f = q->FieldByName(campo);
    return f.IsNull() ? 0 : static_cast<int>(f.AsFloat());
}

// ---- progress log ------------------------------------------------------------------------

void TF_MultiCTe::exibirLog(const std::string& texto, vcl::TColor cor) {
    U_Progresso::LinhaProgresso(RichEditProgresso, texto, cor);
}

// ---- the editable records ----------------------------------------------------------------

void TF_MultiCTe::Q_RomaneioMultiCTeAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ROMANEIO_MULTICTE").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_ROMANEIO_MULTICTE"));
    DataSet.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
}

void TF_MultiCTe::Q_RomaneioMultiCTeAfterPost(db::TDataSet&) {
    Q_RomaneioMultiCTe->ApplyUpdates();
    Q_RomaneioMultiCTe->CommitUpdates();
}

void TF_MultiCTe::Q_ItemMultiCTeAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ITEM_MULTICTE").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_ITEM_MULTICTE"));
    DataSet.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    DataSet.FieldByName("INTEGRADO").SetAsInteger(0);
}

void TF_MultiCTe::Q_ItemMultiCTeAfterPost(db::TDataSet&) {
    Q_ItemMultiCTe->ApplyUpdates();
    Q_ItemMultiCTe->CommitUpdates();
}

void TF_MultiCTe::ReabreRomaneioMultiCTe() {
    Q_RomaneioMultiCTe->Close();
    Q_RomaneioMultiCTe->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_RomaneioMultiCTe->Open();
}

void TF_MultiCTe::ReabreItemMultiCTe(double SequencialPedido) {
    Q_ItemMultiCTe->Close();
    Q_ItemMultiCTe->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_ItemMultiCTe->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    Q_ItemMultiCTe->Open();
}

// ---- the call frame ----------------------------------------------------------------------

void TF_MultiCTe::ValidaConfiguracaoAPI() {
    exibirLog("Iniciando Validação das configurações da API.");
    if (!Q_DadosAPI->Active()) {
        Q_DadosAPI->ParamByName("CODIGO_EMPRESA").SetValue(Q_Romaneio->FieldByName("codigo_empresa").Value());
        Q_DadosAPI->Open();
    }
    auto numero = [&](const char* campo) {
        const db::TField& f = Q_DadosAPI->FieldByName(campo);
        return f.IsNull() ? 0.0 : rtl::StrToFloatDef(rtl::Trim(f.AsString()), 0);
    };
    if (Q_DadosAPI->IsEmpty() || numero("ID_INTEGRACAO_API_MULTI_CTE") <= 0)
        throw rtl::Exception("Processo abortado! É necessário configurar a API de Integração Multi CTe.");
    if (numero("CODIGO_FILIAL_INTEG_MULTI_CTE") <= 0)
        throw rtl::Exception("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.");
    if (Q_DadosAPI->FieldByName("TOKEN").AsString().empty())
        throw rtl::Exception("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API " +
                             Q_DadosAPI->FieldByName("NOME").AsString() + ".");
    exibirLog("Validação das configurações da API concluído.", kCorSucesso);
}

std::string TF_MultiCTe::EnderecoServico(int servico) {
    return Q_DadosAPI->FieldByName("URL").AsString() + "/" + kServicos[servico];
}

std::shared_ptr<net::THTTPRIO> TF_MultiCTe::CriaHTTPRIO() {
    auto rio = net::THTTPRIO::Create();
    rio->OnBeforeExecute = [this](const std::string& m, std::string& r) { httpRioBeforeExecute(m, r); };
    rio->OnAfterExecute = [this](const std::string& m, std::string& r) { httpRioAfterExecute(m, r); };
    TSOAPCredentials credenciais;
    credenciais.Token = Q_DadosAPI->FieldByName("TOKEN").AsString();
    rio->SOAPHeaders.Send(credenciais.ObjectToSOAP());
    return rio;
}

void TF_MultiCTe::httpRioBeforeExecute(const std::string&, std::string& SOAPRequest) {
    std::string texto = SOAPRequest;
    for (const auto& [de, para] : {
             std::pair<std::string, std::string>{"<SOAP-ENV:Token>", "<Token xmlns=\"Token\">"},
             {"</SOAP-ENV:Token>", "</Token>"},
             {"<Produto>", "<Produto xmlns=\"" + kNsPedido + "\">"},
             {"<Motorista>", "<Motorista xmlns=\"" + kNsCarga + "\">"},
         })
        texto = rtl::StringReplace(texto, de, para, rtl::rfReplaceAll);
    // Written back as lines ended by CR LF.
    std::string saida;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fim = texto.find('\n', inicio);
        std::string linha = texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        saida += linha + "\r\n";
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    SOAPRequest = saida;
    FXMLRequest = saida;
}

void TF_MultiCTe::httpRioAfterExecute(const std::string&, std::string& SOAPResponse) { FXMLResponse = SOAPResponse; }

bool TF_MultiCTe::CodigoAceito(const std::string& Operacao, int Codigo) {
    const bool ok200 = Codigo >= 200 && Codigo <= 299;
    const bool ok0 = Codigo >= 0 && Codigo <= 299;
    if (Operacao == "BuscarSituacaoCarga" || Operacao == "BuscarCTesPorCarga" || Operacao == "BuscarMDFesPorCarga")
        return ok0;
    if (Operacao == "EnviarArquivoXMLNFe") return ok0 || Codigo == 500;
    if (Operacao == "AdicionarCarga" || Operacao == "IntegrarNotasFiscais") return ok200 || Codigo == 500;
    return ok200;  // the cancellation's request and details
}

std::string TF_MultiCTe::MensagemRetorno(int Codigo, const std::string& Mensagem, bool Sucesso) {
    return std::to_string(Codigo) + " - " +
           (Sucesso && Mensagem.empty() ? std::string("Integração realizada com sucesso!") : Mensagem);
}

std::string TF_MultiCTe::RequisicaoParaLog() const {
    // The token is a credential: the log's copy never carries it.
    static const std::string abre = "<Token xmlns=\"Token\">";
    std::string r = FXMLRequest;
    for (size_t p = r.find(abre); p != std::string::npos; p = r.find(abre, p + abre.size())) {
        const size_t inicio = p + abre.size();
        const size_t fim = r.find("</Token>", inicio);
        if (fim == std::string::npos) break;
        r.replace(inicio, fim - inicio, "********");
    }
    return r;
}

void TF_MultiCTe::Recusa(const std::string& Recurso, const std::string& Chave, int Codigo, const std::string& Mensagem,
                         const std::string& Identificador) {
    GravaLogIntegracao(Recurso, Chave, FXMLResponse, RequisicaoParaLog(), true, MensagemRetorno(Codigo, Mensagem, false),
                       Identificador);
    throw rtl::Exception("Código Retorno: " + std::to_string(Codigo) + " Mensagem: " + Mensagem);
}

void TF_MultiCTe::GravaLogIntegracao(const std::string& NomeRecurso, const std::string& Chave,
                                     const std::string& Resposta, const std::string& Requisicao, bool Pendente,
                                     const std::string& MensagemRetorno, const std::string& Identificador) {
    try {
        Consulta recurso;
        recurso.Linha("SELECT IR.ID_INTEGRACAO_RECURSO")
            .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR")
            .Linha(" WHERE IR.ID_INTEGRACAO_API = :ID_INTEGRACAO_API")
            .Linha("   AND UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO)");
        recurso.ParamByName("ID_INTEGRACAO_API").SetValue(Q_DadosAPI->FieldByName("ID_INTEGRACAO_API_MULTI_CTE").Value());
        recurso.ParamByName("NOME_RECURSO").SetAsString(NomeRecurso);
        recurso.Open();
        const double id = recurso.IsEmpty() ? 0 : recurso.FieldByName("ID_INTEGRACAO_RECURSO").AsFloat();
        if (id == 0)
            throw rtl::Exception("Não foi possível gerar log do recurso:" + NomeRecurso +
                                 ". Verifique se está cadastrado no Console de Integração.");

        Consulta pendente;
        pendente.Linha("SELECT COUNT(*) QTD FROM KORVA_MAT.INTEGRACAO_LOG")
            .Linha(" WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO")
            .Linha("   AND RESOLVE_INTEGRACAO = 1");
        pendente.ParamByName("CHAVE").SetAsString(Chave);
        pendente.ParamByName("ID_INTEGRACAO_RECURSO").SetAsFloat(id);
        pendente.Open();
        const bool existe = pendente.FieldByName("QTD").AsInteger() > 0;

        Consulta grava;
        if (existe) {
            grava.Linha("UPDATE KORVA_MAT.INTEGRACAO_LOG");
            grava.Linha("   SET TIMESTAMP_LOG = SYSTIMESTAMP, IDENTIFICADOR = :IDENTIFICADOR, SITUACAO = :SITUACAO,");
            grava.Linha("       JSON_RETORNO = :JSON_RETORNO, MENSAGEM_RETORNO = :MENSAGEM_RETORNO,");
            grava.Linha("       RESOLVE_INTEGRACAO = :RESOLVE_INTEGRACAO, JSON_ENVIO = :JSON_ENVIO");
            grava.Linha(" WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO");
            grava.Linha("   AND RESOLVE_INTEGRACAO = 1");
        } else {
            grava.Linha("INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,");
            grava.Linha("       IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO,");
            grava.Linha("       RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO, CAMPO1, DATA_CRIACAO_LOG)");
            grava.Linha("VALUES (KORVA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :ID_INTEGRACAO_RECURSO, SYSTIMESTAMP,");
            grava.Linha("        :IDENTIFICADOR, :CHAVE, :SITUACAO, :JSON_ENVIO, :JSON_RETORNO, :MENSAGEM_RETORNO,");
            grava.Linha("        :RESOLVE_INTEGRACAO, NULL, NULL, SYSDATE)");
        }
        grava.ParamByName("IDENTIFICADOR").SetAsString(Identificador);
        grava.ParamByName("SITUACAO").SetAsString(Pendente ? U_IntegracaoRegistro::kSituacaoPendente
                                                           : U_IntegracaoRegistro::kSituacaoConcluida);
        grava.ParamByName("JSON_RETORNO").SetAsMemo(Resposta.empty() ? " " : Resposta);
        grava.ParamByName("MENSAGEM_RETORNO").SetAsString(MensagemRetorno);
        grava.ParamByName("RESOLVE_INTEGRACAO").SetAsInteger(Pendente ? 1 : 0);
        grava.ParamByName("JSON_ENVIO").SetAsMemo(Requisicao.empty() ? " " : Requisicao);
        grava.ParamByName("CHAVE").SetAsString(Chave);
        grava.ParamByName("ID_INTEGRACAO_RECURSO").SetAsFloat(id);
        grava.ExecSQL();
    } catch (const std::exception& e) {
        exibirLog(" ");
        exibirLog(std::string("Erro na Geração do Log. (") + "\r\n" + e.what() + "\r\n" + ")", kCorErro);
    }
}

void TF_MultiCTe::AtualizaSituacaoCarga(int protocolo) {
    try {
        auto servico = cargosystem::GetICargas(false, EnderecoServico(0), CriaHTTPRIO());
        cargosystem::Protocolos p;
        p.SetprotocoloIntegracaoCarga(protocolo);
        auto r = servico->BuscarSituacaoCarga(&p);
        if (!CodigoAceito("BuscarSituacaoCarga", r->CodigoMensagem()) || r->Objeto().empty()) return;
        const std::string situacao = net::EnumName(r->Objeto().front()->SituacaoCarga());
        ReabreRomaneioMultiCTe();
        Q_RomaneioMultiCTe->Edit();
        Q_RomaneioMultiCTe->FieldByName("SITUACAO_CARGA_MULTICTE").SetAsString(situacao);
        Q_RomaneioMultiCTe->Post();
    } catch (...) {
        // The load's situation is a courtesy: a failure leaves the stored one.
        if (Q_RomaneioMultiCTe->State() != db::dsBrowse && Q_RomaneioMultiCTe->Active()) Q_RomaneioMultiCTe->Cancel();
    }
}
