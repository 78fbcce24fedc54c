#include "billing/U_nota_faturada.h"

#include <initializer_list>

#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "misc/Extenso.h"
#include "rdprint/RDprint.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using billing_detail::ConsultaNomeada;
using vcl::Make;

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

// The columns of the note that the screen reads and writes; the nature of
// operation comes from the database functions instead.
constexpr const char* kColunasNota =
    "NS.SEQUENCIAL_NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.NOTA_SAIDA, NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_PEDIDO, "
    "NS.SEQUENCIAL_ROMANEIO, NS.ORIGEM, NS.SITUACAO, NS.DATA_SAIDA, NS.DATA_EMISSAO, NS.VALOR_TOTAL, "
    "NS.TOTAL_PRODUTOS, NS.SEQUENCIAL_CATEGORIA_PEDIDO, NS.ID_DISTRIBUICAO_DOVOZEDA, NS.OBSERVACOES_CORPO, "
    "NS.OBSERVACOES, NS.OBSERVACOES_LIVROS_FISCAIS, NS.CODIGO_CLIENTE, NS.SEQUENCIAL_CONDICAO_PAGAMENTO, "
    "NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES, NS.MARCA, NS.PESO_LIQUIDO, NS.PESO_BRUTO, NS.TIPO_FRETE, "
    "NS.FRETE, NS.ALIQUOTA_FRETE, NS.SEQUENCIAL_TRANSPORTADORA, NS.ID_PROPRIEDADE_RURAL, NS.ESPECIE, NS.SERIE, "
    "NS.SELO_FISCAL, NS.SELO_FISCAL_NUMERO, NS.SELO_FISCAL_DIGITO, NS.SELO_FISCAL_SERIE";

// The columns the update object writes, in its order.
const char* const kColunasGravadas[] = {
    "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA", "DATA_EMISSAO", "TOTAL_PRODUTOS",
    "VALOR_TOTAL", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO", "SEQUENCIAL_ROMANEIO",
    "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE", "FRETE",
    "OBSERVACOES", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO",
    "SELO_FISCAL_SERIE"};

std::string ValorGravado(const std::string& coluna) {
    if (coluna == "DATA_SAIDA" || coluna == "DATA_EMISSAO") return "TRUNC(:" + coluna + ")";
    return ":" + coluna;
}

db::TQuery* Consulta(rtl::TComponent* dono, const char* nome) { return ConsultaNomeada(dono, nome, {}); }

db::TDataSource* Fonte(rtl::TComponent* dono, const char* nome, db::TDataSet* ds) {
    db::TDataSource* s = Make<db::TDataSource>(dono, nome);
    s->SetDataSet(ds);
    return s;
}

rdprint::TRDprint* ImpressoraTexto(rtl::TComponent* dono, const char* nome) {
    return Make<rdprint::TRDprint>(dono, nome).Get();
}

}  // namespace

TF_Nota_Faturada::TF_Nota_Faturada(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Faturada");
    SetCaption("Notas Faturadas");
    Width = 900;
    Height = 560;
    ClearOnFree(F_Nota_Faturada);

    // ---- the list of notes ----
    Q_Nota_Fiscal = Consulta(this, "Q_Nota_Fiscal");
    Q_Nota_Fiscal->SetCachedUpdates(true);
    Q_Nota_Fiscal->SQL().Add(std::string("SELECT /*PRG#4492*/ ") + kColunasNota + ",");
    for (const char* l : {
             "       P.NUMERO_PEDIDO, NVL(P.MERCADO, 'I') TIPO_MERCADO,",
             "       SUBSTR(KORVA_VEN.CODIGO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 20) CODIGO_NATUREZA_OPERACAO,",
             "       SUBSTR(KORVA_VEN.DESCRICAO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 20) DESCRICAO_NATUREZA_OPERACAO,",
             "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO OPERACAO_PEDIDO, CP.SERIE SERIE_CATEGORIA,",
             "       CP.ESPECIE ESPECIE_CATEGORIA, CP.GERA_DOC_SEM_VALIDADE_FISCAL,",
             "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,",
             "       DECODE(NS.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', '') DESCRICAO_SITUACAO,",
             "       DECODE(EC.TIPO, 'CO', 'Sim', 'Não') BOLETO, DECODE(EC.TIPO, 'CA', 'Sim', 'Não') DUPLICATA,",
             "       COUNT(*) OVER () LINHA, MAX(NS.NOTA_SAIDA) OVER () MAIOR_NOTA,",
             "       F.ALTERAR_NOTA_SAIDA,",
             "       E.ID_PAIS CODIGO_PAIS, KORVA.SO_NUMERO(E.CGC) CNPJ, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,",
             "       (SELECT COUNT(*)",
             "          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER TR",
             "         WHERE TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
             "           AND R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
             "           AND R.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) EXISTE_TITULO",
             "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP,",
             "       KORVA_VEN.TRANSPORTADORA T, KORVA_FIN.CLIENTE C, KORVA_FIN.ESPECIE_COBRANCA EC,",
             "       KORVA_FIS.EMPRESA E, KORVA_RH.FUNCIONARIO F",
             " WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio",
             "   AND NS.SEQUENCIAL_NOTA_SAIDA > 0",
             "   AND NVL(NS.ORIGEM, 'A') <> 'M'",
             "   AND P.SEQUENCIAL_PEDIDO(+) = NS.SEQUENCIAL_PEDIDO",
             "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
             "   AND T.SEQUENCIAL_TRANSPORTADORA(+) = NS.SEQUENCIAL_TRANSPORTADORA",
             "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
             "   AND EC.ID_ESPECIE_COBRANCA(+) = P.ID_ESPECIE_COBRANCA",
             "   AND E.CODIGO_EMPRESA(+) = NS.CODIGO_EMPRESA",
             "   AND F.USERNAME = USER",
             " ORDER BY NS.NOTA_SAIDA"})
        Q_Nota_Fiscal->SQL().Add(l);
    Upd_Nota_Fiscal = Make<db::TUpdateSQL>(this, "Upd_Nota_Fiscal");
    {
        std::string altera, colunas, valores;
        for (const char* c : kColunasGravadas) {
            const std::string sep = altera.empty() ? "" : ", ";
            altera += sep + c + " = " + ValorGravado(c);
            colunas += std::string(", ") + c;
            valores += ", " + ValorGravado(c);
        }
        Upd_Nota_Fiscal->ModifySQL().Add("UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA SET " + altera);
        Upd_Nota_Fiscal->ModifySQL().Add(" WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
        Upd_Nota_Fiscal->InsertSQL().Add("INSERT /*PRG#4492*/ INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA" +
                                         colunas + ")");
        Upd_Nota_Fiscal->InsertSQL().Add("VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA" + valores + ")");
        Upd_Nota_Fiscal->DeleteSQL().Add(
            "DELETE /*PRG#4492*/ FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    }
    Q_Nota_Fiscal->SetUpdateObject(Upd_Nota_Fiscal);
    DS_Nota_Fiscal = Fonte(this, "DS_Nota_Fiscal", Q_Nota_Fiscal);

    Q_Total = ConsultaNomeada(this, "Q_Total",
                              {"SELECT /*PRG#4492*/ SUM(VALOR_TOTAL) VALOR_TOTAL",
                               "  FROM KORVA_MAT.NOTA_SAIDA",
                               " WHERE SEQUENCIAL_ROMANEIO = :romaneio",
                               "   AND SITUACAO NOT IN ('C', 'R')",
                               "   AND SEQUENCIAL_NOTA_SAIDA > 0"});
    Q_Peso_Romaneio = ConsultaNomeada(this, "Q_Peso_Romaneio",
                                      {"SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO",
                                       "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ITEM_SAIDA_PRODUTO I",
                                       " WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
                                       "   AND NS.SEQUENCIAL_ROMANEIO = :romaneio",
                                       "   AND NS.SITUACAO NOT IN ('C', 'R')"});
    Q_Parametros = ConsultaNomeada(
        this, "Q_Parametros",
        {"SELECT /*PRG#4492*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, IMPRIME_TIPO_NOTA,",
         "       IMPRIME_IPI_NOTA, DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, FORNECEDOR_FRETE,",
         "       TRAVAR_FAT_VALOR_DIVERGENTE, SEQUENCIAL_TRANSPORTADORA",
         "  FROM KORVA_VEN.PARAMETROS",
         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Romaneio = ConsultaNomeada(this, "Q_Romaneio",
                                 {"SELECT /*PRG#4492*/ E.CODIGO_EMPRESA",
                                  "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T, KORVA_FIS.EMPRESA E",
                                  " WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
                                  "   AND KORVA.SO_NUMERO(E.CGC) = KORVA.SO_NUMERO(T.CGC)",
                                  "   AND E.RAMO_ATIVIDADE = 'TRAN'",
                                  "   AND R.SEQUENCIAL_ROMANEIO = :romaneio"});
    Q_VerificaFreteCTRC = ConsultaNomeada(this, "Q_VerificaFreteCTRC",
                                          {"SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA",
                                           "  FROM KORVA_MAT.NOTA_SAIDA NS",
                                           " WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio",
                                           "   AND NS.SITUACAO NOT IN ('C', 'R')",
                                           "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.FRETE_CTRC F",
                                           "                    WHERE F.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"});
    Q_VerificaDovozeda = ConsultaNomeada(this, "Q_VerificaDovozeda",
                                         {"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                                          "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R",
                                          " WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
                                          "   AND R.ID_TIPO_COMISSAO = 3",
                                          "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    Q_VerificaDistribuicao = ConsultaNomeada(this, "Q_VerificaDistribuicao",
                                             {"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                                              "  FROM KORVA_VEN.ROMANEIO",
                                              " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                              "   AND DISTRIBUIR = 'C'"});
    Q_Distribuido = ConsultaNomeada(this, "Q_Distribuido",
                                    {"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                                     "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P",
                                     " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                                     "   AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
                                     "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                     "   AND L.DISTRIBUIDO = 1"});
    Q_VerificaBExcluir = ConsultaNomeada(this, "Q_VerificaBExcluir",
                                         {"SELECT /*PRG#4492*/ SEQUENCIAL_NOTA_SAIDA",
                                          "  FROM KORVA_MAT.NOTA_SAIDA",
                                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                          "   AND SITUACAO IN ('C', 'R')"});
    Q_ItemPedidoLote = ConsultaNomeada(this, "Q_ItemPedidoLote",
                                       {"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                                        "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P",
                                        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                                        "   AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
                                        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});

    // ---- printing: the components exist from creation; the print routines
    // fill and open the queries ----
    for (auto [campo, nome] : std::initializer_list<std::pair<db::TQuery**, const char*>>{
             {&Q_Imprime_Nota, "Q_Imprime_Nota"}, {&Q_Item_Nota, "Q_Item_Nota"},
             {&Q_Item_Nota_MetodoC, "Q_Item_Nota_MetodoC"}, {&Q_Item_Nota_Geral, "Q_Item_Nota_Geral"},
             {&Q_Item_Nota_Frig, "Q_Item_Nota_Frig"}, {&Q_Item_Nota_Parvel, "Q_Item_Nota_Parvel"},
             {&Q_Item_Nota_Krepa, "Q_Item_Nota_Krepa"}, {&Q_Item_Nota_Holvar, "Q_Item_Nota_Holvar"},
             {&Q_Item_Pedido, "Q_Item_Pedido"}, {&Q_Fatura, "Q_Fatura"}, {&Q_Fatura_Krepa, "Q_Fatura_Krepa"},
             {&Q_TituloNota, "Q_TituloNota"}, {&Q_Observacao, "Q_Observacao"},
             {&Q_Observacao_MetodoC, "Q_Observacao_MetodoC"}, {&Q_ObservacaoDovozeda, "Q_ObservacaoDovozeda"},
             {&Q_Obs_Drovani, "Q_Obs_Drovani"}, {&Q_Resumo, "Q_Resumo"}, {&Q_Ipi, "Q_Ipi"}, {&Q_Frete, "Q_Frete"},
             {&Q_Nota_Farinha, "Q_Nota_Farinha"}, {&Q_PesoFrigorifico, "Q_PesoFrigorifico"},
             {&Q_TipoFrete, "Q_TipoFrete"}, {&Q_PesoNota, "Q_PesoNota"},
             {&Q_Impressao_Duplicata, "Q_Impressao_Duplicata"},
             {&Q_Impressao_Duplicata_MetodoC, "Q_Impressao_Duplicata_MetodoC"},
             {&Q_Duplicata_Dovozeda, "Q_Duplicata_Dovozeda"}, {&Q_DuplicataSemTitulo, "Q_DuplicataSemTitulo"},
             {&Q_Impressao_Duplicata_Brastel, "Q_Impressao_Duplicata_Brastel"},
             {&Q_Impressao_Duplicatas_Notas, "Q_Impressao_Duplicatas_Notas"},
             {&Q_Titulo_Observacao, "Q_Titulo_Observacao"},
             {&Q_Exportacao_Frete_Osmira, "Q_Exportacao_Frete_Osmira"}, {&Q_SomaPesoNotas, "Q_SomaPesoNotas"},
             {&Q_Empresa, "Q_Empresa"}, {&Q_PesquisaEmpresa, "Q_PesquisaEmpresa"},
             {&Q_ManifestoCarga, "Q_ManifestoCarga"}, {&Q_VerificaPauta, "Q_VerificaPauta"},
             {&Q_VerificaReducao, "Q_VerificaReducao"}, {&Q_ConferePedido, "Q_ConferePedido"},
             {&Q_ConfereTitulo, "Q_ConfereTitulo"}, {&Q_Doc, "Q_Doc"}, {&Q_Tit, "Q_Tit"}, {&Q_Item, "Q_Item"},
             {&Q_Receituario, "Q_Receituario"}, {&Q_Ordem_Carregamento, "Q_Ordem_Carregamento"}})
        *campo = Consulta(this, nome);

    // The write-back of a printed note: each block commits by itself.
    Q_Atualiza_Titulo = ConsultaNomeada(
        this, "Q_Atualiza_Titulo",
        {"BEGIN",
         "  UPDATE /*PRG#4492*/ KORVA_FIN.TITULO_RECEBER T",
         "     SET T.NUMERO_TITULO = :nota || DECODE(INSTR(T.NUMERO_TITULO, '-'), 0, NULL,",
         "                                            SUBSTR(T.NUMERO_TITULO, INSTR(T.NUMERO_TITULO, '-')))",
         "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN",
         "         (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
         "           WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido",
         "             AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);",
         "  COMMIT;",
         "END;"});
    Q_Atualiza_Nota = ConsultaNomeada(
        this, "Q_Atualiza_Nota",
        {"BEGIN",
         "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA",
         "     SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
         "  UPDATE KORVA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;",
         "  UPDATE KORVA_FIN.TITULO_RECEBER T",
         "     SET T.NUMERO_TITULO = :nota || DECODE(INSTR(T.NUMERO_TITULO, '-'), 0, NULL,",
         "                                            SUBSTR(T.NUMERO_TITULO, INSTR(T.NUMERO_TITULO, '-')))",
         "   WHERE NVL(T.TITULO_ADIANTAMENTO, 0) = 0",
         "     AND T.SEQUENCIAL_TITULO_RECEBER IN",
         "         (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
         "           WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido",
         "             AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);",
         "  UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;",
         "  COMMIT;",
         "END;"});
    Q_Atualiza_NotaC = ConsultaNomeada(
        this, "Q_Atualiza_NotaC",
        {"BEGIN",
         "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA",
         "     SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
         "  UPDATE KORVA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;",
         "  UPDATE KORVA_FIN.TITULO_RECEBER T",
         "     SET T.NUMERO_TITULO = :nota || DECODE(INSTR(T.NUMERO_TITULO, '-'), 0, NULL,",
         "                                            SUBSTR(T.NUMERO_TITULO, INSTR(T.NUMERO_TITULO, '-')))",
         "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN",
         "         (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
         "           WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido",
         "             AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);",
         "  UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;",
         "  UPDATE KORVA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = :nota",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(DOCUMENTO, -1) <> :nota;",
         "  COMMIT;",
         "END;"});

    DS_Doc = Fonte(this, "DS_Doc", Q_Doc);
    DS_Tit = Fonte(this, "DS_Tit", Q_Tit);
    DS_Item = Fonte(this, "DS_Item", Q_Item);
    DS_Ordem_Carregamento = Fonte(this, "DS_Ordem_Carregamento", Q_Ordem_Carregamento);
    ppDB_Doc = Make<rpt::TppBDEPipeline>(this, "ppDB_Doc");
    ppDB_Tit = Make<rpt::TppBDEPipeline>(this, "ppDB_Tit");
    ppDB_Item = Make<rpt::TppBDEPipeline>(this, "ppDB_Item");
    ppDB_Ordem_Carregamento = Make<rpt::TppBDEPipeline>(this, "ppDB_Ordem_Carregamento");
    ppReport_Doc = Make<rpt::TppReport>(this, "ppReport_Doc");
    RP_Ordem_Carregamento = Make<rpt::TppReport>(this, "RP_Ordem_Carregamento");

    RDprint = ImpressoraTexto(this, "RDprint");
    RDprint1 = ImpressoraTexto(this, "RDprint1");
    RDprint2 = ImpressoraTexto(this, "RDprint2");
    RDprint3 = ImpressoraTexto(this, "RDprint3");
    RDprint4 = ImpressoraTexto(this, "RDprint4");
    RDPrintDup = ImpressoraTexto(this, "RDPrintDup");
    RDReceituario = ImpressoraTexto(this, "RDReceituario");
    PrintDialog1 = Make<TPrintDialog>(this, "PrintDialog1");
    Extenso1 = Make<misc::TExtenso>(this, "Extenso1");
    Extenso2 = Make<misc::TExtenso>(this, "Extenso2");

    OnCreate = rtl::Bind(this, &TF_Nota_Faturada::FormCreate);
    OnDestroy = rtl::Bind(this, &TF_Nota_Faturada::FormDestroy);
}

void TF_Nota_Faturada::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_Nota_Fiscal;
    sql_impressao = Q_Imprime_Nota->SQL().Text();
}

void TF_Nota_Faturada::FormDestroy(rtl::TObject* Sender) { TF_EntryGrid2::FormDestroy(Sender); }
