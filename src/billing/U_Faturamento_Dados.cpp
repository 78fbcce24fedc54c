// The billing workspace's datasets: the statements of its queries and the
// columns of its memory tables.
#include "billing/U_Faturamento.h"

#include <string>
#include <string_view>

#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "vcl/Builder.h"

using vcl::Make;

namespace {

db::TQuery* Consulta(rtl::TComponent* owner, const char* name) {
    db::TQuery* q = Make<db::TQuery>(owner, name);
    q->SetDatabaseName("Data_Base");
    return q;
}

db::TDataSource* Fonte(rtl::TComponent* owner, const char* name, db::TDataSet* ds) {
    db::TDataSource* s = Make<db::TDataSource>(owner, name);
    s->SetDataSet(ds);
    return s;
}

db::TMemTable* Memoria(rtl::TComponent* owner, const char* name,
                       std::initializer_list<std::pair<const char*, db::TFieldType>> campos) {
    db::TMemTable* t = Make<db::TFDMemTable>(owner, name).Get();
    for (const auto& [campo, tipo] : campos) t->FieldDefs().Add(campo, tipo, tipo == db::ftString ? 200 : 0);
    t->SetCachedUpdates(true);
    return t;
}

void Linhas(db::TQuery* q, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) q->SQL().Add(l);
}

}  // namespace

void TF_Faturamento::CriaDataSets() {
    Q_Empresa = Consulta(this, "Q_Empresa");
    Linhas(Q_Empresa, {
        "select /*PRG# 4405*/ * from (",
        "select empresa.codigo_empresa,",
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social ,",
        "       pais.codigo_pais",
        "  from korva_fis.empresa empresa, korva_fis.pais pais",
        " where pais.id_pais(+) = empresa.id_pais",
        "   and KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1",
        "union",
        "select 0, '<Todas>' , 55 codigo_pais from dual",
        ")order by razao_social",
    });
    DS_Empresa = Fonte(this, "DS_Empresa", Q_Empresa);

    Q_Parametros = Consulta(this, "Q_Parametros");
    Linhas(Q_Parametros, {
        "SELECT /*PRG# 4405*/ DISTRIBUICAO_DOVOZEDA, CONFERIR_PESAGEM, FECHAMENTO_EXPEDICAO,",
        "       DESCONTO_ABATIMENTO_BOLETO, FECHAMENTO_FRETE_FATURAMENTO, CALCULA_FRETE_AUTOMATICO,",
        "       PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO, SOLICITA_PLACA_EXPEDICAO,",
        "       DESABILITAR_PESAGEM_BALANCAO, PESQUISA_AUTOMATICA_ROMANEIO, INCLUIR_LINHA_DIGITAVEL_DANFE,",
        "       ATIVAR_CONTROLE_DT_FATURAMENTO, DATA_INICIO_CONTROLE_FAT,",
        "       NVL(EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,",
        "       tipo_nome_cliente,",
        "       decode(tipo_nome_cliente, 'R', 'Razão Social', 'Nome Fantasia') desc_nome_cliente,",
        "       NVL(versao_xml_nfe, '3.10') versao_xml_nfe,",
        "       VALIDAR_TIPO_FRETE_ROMANEIO,",
        "       NVL(HORA_SAIDA_FATURAMENTO,0)HORA_SAIDA_FATURAMENTO,",
        "       TIPO_CARGA, SEQ_PRODUTO_PREDOMINANTE,",
        "       NVL(PREENCHER_CEP_AUTOMATICAMENTE,0)PREENCHER_CEP_AUTOMATICAMENTE,",
        "       NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE,",
        "       CONSISTE_EXPED_PESO_LIQUIDO,",
        "       NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,",
        "       LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, ID_API_RAVEX,",
        "       ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX,",
        "       NVL(FRETE_ROMANEIO_MESTRE, 0) FRETE_ROMANEIO_MESTRE",
        "  FROM KORVA_VEN.PARAMETROS",
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });

    Q_ControleDataFaturamento = Consulta(this, "Q_ControleDataFaturamento");
    Q_ControleDataFaturamento->SetCachedUpdates(true);
    Linhas(Q_ControleDataFaturamento, {
        "SELECT /*PRG# 4405*/ CDF.ID_CONTROLE_DATA_FATURAMENTO, CDF.CODIGO_EMPRESA, CDF.DATA_FATURAMENTO,",
        "       CDF.USUARIO_ABERTURA, CDF.DATA_ABERTURA, CDF.USUARIO_FECHAMENTO, CDF.DATA_FECHAMENTO,",
        "       CDF.SITUACAO,",
        "       (CDF.USUARIO_ABERTURA||' '|| TO_CHAR(CDF.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS')) DESC_ABERTURA,",
        "       (CDF.USUARIO_FECHAMENTO||' '|| TO_CHAR(CDF.DATA_FECHAMENTO, 'DD/MM/YYYY HH24:MI:SS')) DESC_FECHAMENTO",
        "  FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO CDF",
        " WHERE CDF.DATA_FATURAMENTO = :DATA_FATURAMENTO",
        "   AND CDF.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    Q_ControleDataFaturamento->ParamByName("DATA_FATURAMENTO").DataType = db::ftDateTime;
    DS_ControleDataFaturamento = Fonte(this, "DS_ControleDataFaturamento", Q_ControleDataFaturamento);

    CriaConsultasRomaneio();

    // One counter per column: the billing date's documents of the company
    // billed from loading lists, in one situation each.
    Q_Painel = Consulta(this, "Q_Painel");
    struct Contador {
        const char* Coluna;
        const char* Condicao;
    };
    const Contador contadores[] = {
        {"QTD_FATURADA", "PED.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
        {"QTD_AUTORIZADA", "NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
        {"QTD_DIGITACAO", "NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
        {"QTD_PROCESSAMENTO", "NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
        {"QTD_CONTINGENCIA",
         "NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2,3,4,5) AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
        {"QTD_ANTERIORES", "NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2,3,4,5) AND NS.DATA_SAIDA < :DATA_FATURAMENTO"},
        {"QTD_DENEGADA", "NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
        {"QTD_CANCELADA", "NF.SITUACAO = 'C' AND NS.DATA_SAIDA = :DATA_FATURAMENTO"},
    };
    Q_Painel->SQL().Add("SELECT /*PRG# 4405*/");
    for (const Contador& c : contadores) {
        const bool faturadas = std::string_view(c.Coluna) == "QTD_FATURADA";
        Q_Painel->SQL().Add(faturadas ? "       NVL((SELECT NVL(SUM(1),0)" : "       (SELECT NVL(SUM(1),0)");
        Q_Painel->SQL().Add("          FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO PED");
        Q_Painel->SQL().Add("         WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
        Q_Painel->SQL().Add("           AND NS.ORIGEM = 'A' AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        Q_Painel->SQL().Add(std::string("           AND ") + c.Condicao + (faturadas ? "),0) " : ") ") + c.Coluna + ",");
    }
    Q_Painel->SQL().Add("       USER USUARIO_CONECTADO");
    Q_Painel->SQL().Add("  FROM DUAL");
    Q_Painel->ParamByName("DATA_FATURAMENTO").DataType = db::ftDateTime;
    DS_Painel = Fonte(this, "DS_Painel", Q_Painel);

    CriaConsultaMDFe();
    CriaConsultaNFe();

    // The expedition tab's order and items, and the Romaneio tab's queries.
    Q_Pedido = Consulta(this, "Q_Pedido");
    Q_Item_Pedido = Consulta(this, "Q_Item_Pedido");
    Q_Item_Pedido->SetCachedUpdates(true);
    Upd_Item_Pedido = Make<db::TUpdateSQL>(this, "Upd_Item_Pedido");
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    DS_Item_Pedido = Fonte(this, "DS_Item_Pedido", Q_Item_Pedido);
    Q_PedidosExpedidos = Consulta(this, "Q_PedidosExpedidos");
    Q_PedidosExpedidos->SetCachedUpdates(true);
    DS_PedidosExpedidos = Fonte(this, "DS_PedidosExpedidos", Q_PedidosExpedidos);
    Q_RomaneiosNaoFaturados = Consulta(this, "Q_RomaneiosNaoFaturados");
    Q_BuscaRomaneio = Consulta(this, "Q_BuscaRomaneio");
    Q_BuscaPedidosRomaneio = Consulta(this, "Q_BuscaPedidosRomaneio");
    Q_ModalidadePadrao = Consulta(this, "Q_ModalidadePadrao");
    Linhas(Q_ModalidadePadrao, {
        "SELECT /*PRG# 4405*/ CODIGO_MODALIDADE_FRETE,",
        "       SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE",
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE",
        " WHERE (TO_NUMBER(SUBSTR(NVL(:VERSAO_XML_NFE, '3.10'),1,1)) > 3",
        "        OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9))",
        " ORDER BY CODIGO_MODALIDADE_FRETE",
    });
    Q_UF = Consulta(this, "Q_UF");
    Linhas(Q_UF, {
        "SELECT /*PRG# 4405*/ ' ' UF FROM DUAL",
        "UNION",
        "SELECT UF FROM KORVA_MAT.ESTADO WHERE UF <> '.'",
        " ORDER BY 1",
    });
    Q_AtualizaRomaneio = Consulta(this, "Q_AtualizaRomaneio");
    Q_Inverte_Ordem = Consulta(this, "Q_Inverte_Ordem");
    Q_VerificaPermissao = Consulta(this, "Q_VerificaPermissao");
    CriaConsultasMontagem();
}

void TF_Faturamento::CriaMemoria() {
    using db::ftDateTime;
    using db::ftFloat;
    using db::ftString;
    Q_Pedido_RomaneioTMP = Memoria(this, "Q_Pedido_RomaneioTMP",
                                   {{"SEQUENCIAL_PEDIDO", ftFloat},
                                    {"NUMERO_PEDIDO", ftFloat},
                                    {"CODIGO_EMPRESA", ftFloat},
                                    {"CODIGO_CLIENTE", ftFloat},
                                    {"CODIGO_REPRESENTANTE", ftFloat},
                                    {"SEQUENCIAL_CATEGORIA_PEDIDO", ftFloat},
                                    {"ID_ESPECIE_COBRANCA", ftFloat},
                                    {"DATA_EMISSAO", ftDateTime},
                                    {"DATA_ENTREGA", ftDateTime},
                                    {"CODIGO_MODALIDADE_FRETE", ftFloat},
                                    {"SEQUENCIAL_REGIAO_VENDA", ftFloat},
                                    {"SITUACAO", ftString},
                                    {"REENTREGA", ftFloat},
                                    {"DESPESA_ADICIONAL", ftFloat},
                                    {"OBSERVACAO_NOTA", ftString},
                                    {"SEQUENCIAL_ROMANEIO", ftFloat},
                                    {"ORDEM_CARREGAMENTO", ftFloat},
                                    {"NOME_CLIENTE", ftString},
                                    {"LOCAL_ENTREGA", ftString},
                                    {"CIDADE", ftString},
                                    {"BAIRRO", ftString},
                                    {"VALOR_TOTAL", ftFloat},
                                    {"PESO_TOTAL_PEDIDO", ftFloat},
                                    {"COMPOSICAO", ftString},
                                    {"QTDE_DOVOZEDA", ftFloat},
                                    {"QUANTIA_ITENS", ftFloat},
                                    {"COUNT_EXPEDIDO", ftFloat},
                                    {"SELECIONA", ftFloat}});
    DS_Pedido_RomaneioTMP = Fonte(this, "DS_Pedido_RomaneioTMP", Q_Pedido_RomaneioTMP);
    Q_RomaneioTMP = Memoria(this, "Q_RomaneioTMP",
                            {{"SEQUENCIAL_ROMANEIO", ftFloat},
                             {"CODIGO_EMPRESA", ftFloat},
                             {"DATA", ftDateTime},
                             {"DATA_SAIDA", ftDateTime},
                             {"SITUACAO", ftString},
                             {"PLACA_VEICULO", ftString},
                             {"UF_PLACA", ftString},
                             {"NUMERO_LACRE", ftString},
                             {"HORARIO_LACRE", ftString},  // "hh:nn" as typed
                             {"CODIGO_MODALIDADE_FRETE", ftFloat},
                             {"FRETE", ftString},
                             {"OBSERVACOES", ftString},
                             {"SEQUENCIAL_REGIAO_VENDA", ftFloat},
                             {"SEQUENCIAL_TRANSPORTADORA", ftFloat},
                             {"CODIGO_VEICULO", ftFloat},
                             {"CODIGO_MOTORISTA", ftFloat},
                             {"CODIGO_ENTREGADOR", ftFloat},
                             {"CODIGO_ENTREGADOR2", ftFloat},
                             {"USUARIO_VISTO", ftString},
                             {"CODIGO_OBJETO_CUSTO", ftString},
                             {"RAZAO_SOCIAL", ftString},
                             {"VEICULO_DESCRICAO", ftString},
                             {"CAPACIDADE_CARGA", ftFloat},
                             {"MOTORISTA_NOME", ftString},
                             {"ENTREGADOR_NOME", ftString},
                             {"ENTREGADOR_NOME2", ftString}});
    DS_RomaneioTMP = Fonte(this, "DS_RomaneioTMP", Q_RomaneioTMP);
    Q_AgruparRomaneios = Memoria(this, "Q_AgruparRomaneios",
                                 {{"SEQUENCIAL_ROMANEIO", ftFloat},
                                  {"CODIGO_EMPRESA", ftFloat},
                                  {"DATA_ROMANEIO", ftDateTime},
                                  {"PEDIDOS", ftFloat},
                                  {"NOTAS_FISCAIS", ftFloat},
                                  {"PLACA_VEICULO", ftString},
                                  {"SEQUENCIAL_TRANSPORTADORA", ftFloat},
                                  {"RAZAO_SOCIAL", ftString}});
    DS_AgruparRomaneios = Fonte(this, "DS_AgruparRomaneios", Q_AgruparRomaneios);
}
