/*
 * Lists the notes invoiced for one loading list and decides what may be done with the current one.
 * The constructor builds the queries, printers, buttons and grid; FormCreate adds the dialogs;
 * FormShow loads the company's switches and the user's permission, and opens the notes through
 * Ativa_Query. After that, a move to another row reaches AplicaRegrasLinha, which sets the buttons
 * from the note's situation; exibindo_ holds this back during the show. The loading list and its
 * company come from the global F_Faturamento. TNotaFaturadaPropria creates a screen for a caller
 * and puts the globals back afterwards.
 */
#include "billing/U_nota_faturada.h"

#include <initializer_list>
#include <string_view>
#include <tuple>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Receituarios.h"
#include "billing/detail/Campos.h"
#include "billing/detail/ConsultaNotasFaturadas.h"
#include "billing/detail/NotaFaturada.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/SequenciaNota.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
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
using notafaturada_detail::NumeroCampo;
using notafaturada_detail::TextoCampo;
using vcl::Make;

// While a TNotaFaturadaPropria lives, this points at its screen; the former value returns when
// that object ends.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

// The columns the update object writes, in its order.
const char* const kColunasGravadas[] = {
    "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA", "DATA_EMISSAO", "TOTAL_PRODUTOS",
    "VALOR_TOTAL", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO", "SEQUENCIAL_ROMANEIO",
    "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE", "FRETE",
    "OBSERVACOES", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO",
    "SELO_FISCAL_SERIE"};

// The two date columns are cut to midnight as they are saved, so a time of day does not reach the
// table: DATA_SAIDA gives TRUNC(:DATA_SAIDA), while SERIE gives :SERIE. The parameter carries the
// column's name, which is how the update object pairs it with the field.
std::string ValorGravado(const std::string& coluna) {
    if (coluna == "DATA_SAIDA" || coluna == "DATA_EMISSAO") return "TRUNC(:" + coluna + ")";
    return ":" + coluna;
}

// Makes a query with a name and no statement. Its text has to be added before it is opened, as the
// constructor does at once for Q_Nota_Fiscal.
db::TQuery* ConsultaNF(rtl::TComponent* dono, const char* nome) { return ConsultaNomeada(dono, nome, {}); }

db::TDataSource* FonteNF(rtl::TComponent* dono, const char* nome, db::TDataSet* ds) {
    db::TDataSource* s = Make<db::TDataSource>(dono, nome);
    s->SetDataSet(ds);
    return s;
}

rdprint::TRDprint* ImpressoraTexto(rtl::TComponent* dono, const char* nome) {
    return Make<rdprint::TRDprint>(dono, nome).Get();
}

// The denied notes' colour, in the VCL's BGR order (red 29, green 158, blue 165).
constexpr vcl::TColor kCorDenegada = 0xA59E1D;

// The button gets a size and no position, since the toolbar places its children itself.
vcl::TSpeedButton* BotaoNF(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* texto, int largura) {
    vcl::TSpeedButton* b = Make<vcl::TSpeedButton>(dono, pai, nome).Caption(texto).Size(largura, 26).ShowHint(true);
    b->Flat = true;
    return b;
}

// One grid column, with its width in pixels. Typing in a cell needs two things: Editavel set here,
// which clears the column's ReadOnly, and the grid's own ReadOnly cleared by AplicaRegrasLinha.
struct ColunaGrade {
    const char* Campo;
    const char* Titulo;
    int Largura;
    bool Editavel;  // in the grid, while the row rules leave the grid editable
};
// The rows stand in the grid's order from left to right. RAZAO_SOCIAL and NOME_FANTAZIA are both
// listed although one is shown at a time; FormShow uses the two columns without a null test, so
// both entries must stay.
const ColunaGrade kColunasGrade[] = {
    {"NUMERO_PEDIDO", "Pedido", 60, false},        {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 60, true},
    {"NOTA_SAIDA", "Nota Fiscal", 70, false},      {"CODIGO_CLIENTE", "Cliente", 55, false},
    {"RAZAO_SOCIAL", "Razão Social", 225, false},  {"NOME_FANTAZIA", "Fantasia", 225, false},
    {"VALOR_TOTAL", "Valor", 80, false},           {"DESCRICAO_SITUACAO", "Situação", 65, false},
    {"BOLETO", "Boleto", 45, false},               {"DUPLICATA", "Duplicata", 55, false},
    {"SELO_FISCAL_NUMERO", "Selo Fiscal", 70, true}, {"SELO_FISCAL_DIGITO", "Díg.", 30, true},
    {"SELO_FISCAL_SERIE", "Serie", 35, true},      {"DATA_EMISSAO", "Emissão", 80, true},
    {"DATA_SAIDA", "Saída", 80, true}};

// Returns the first column bound to the field, or null when the grid has none. The comparison is
// exact, case included.
vcl::TColumn* ColunaNF(vcl::TDBGrid* g, std::string_view campo) {
    for (int i = 0; i < g->Columns.Count(); ++i)
        if (g->Columns[i]->FieldName == campo) return g->Columns[i];
    return nullptr;
}


}  // namespace

namespace U_nota_faturada {
// FormShow reads this for Dovozeda and distribution lists of the refrigerated line: once boxes
// have been handed to notes, a true value still opens deletion.
bool GeracaoManualAberta = false;
}

TF_Nota_Faturada::TF_Nota_Faturada(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Faturada");
    SetCaption("Notas Faturadas");
    Width = 900;
    Height = 560;
    ClearOnFree(F_Nota_Faturada);

    // ---- the list of notes ----
    Q_Nota_Fiscal = ConsultaNF(this, "Q_Nota_Fiscal");
    // Changes to the list wait in the cache until they are applied, and then go out through the
    // statements of Upd_Nota_Fiscal.
    Q_Nota_Fiscal->SetCachedUpdates(true);
    for (const std::string& l : notafaturada_detail::LinhasNotasFaturadas()) Q_Nota_Fiscal->SQL().Add(l);
    Upd_Nota_Fiscal = Make<db::TUpdateSQL>(this, "Upd_Nota_Fiscal");
    {
        // One pass builds the three lists, so the columns and values of the INSERT cannot fall out
        // of step. For SERIE it adds "SERIE = :SERIE", ", SERIE" and ", :SERIE". The last two
        // lists start with a comma because the key and the note number stand before them; the SET
        // list starts without one.
        std::string altera, colunas, valores;
        for (const char* c : kColunasGravadas) {
            const std::string sep = altera.empty() ? "" : ", ";
            altera += sep + c + " = " + ValorGravado(c);
            colunas += std::string(", ") + c;
            valores += ", " + ValorGravado(c);
        }
        // NOTA_SAIDA is left out of the SET list and written by the INSERT, so editing a row here
        // does not change its number. On an existing note the number is set by the blocks
        // Q_Atualiza_Nota and Q_Atualiza_NotaC.
        Upd_Nota_Fiscal->ModifySQL().Add("UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA SET " + altera);
        // The OLD_ prefix makes the update object pass the key as it was fetched, so the row is
        // found by its original value.
        Upd_Nota_Fiscal->ModifySQL().Add(" WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
        Upd_Nota_Fiscal->InsertSQL().Add("INSERT /*PRG#4492*/ INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA" +
                                         colunas + ")");
        Upd_Nota_Fiscal->InsertSQL().Add("VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA" + valores + ")");
        Upd_Nota_Fiscal->DeleteSQL().Add(
            "DELETE /*PRG#4492*/ FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    }
    Q_Nota_Fiscal->SetUpdateObject(Upd_Nota_Fiscal);
    DS_Nota_Fiscal = FonteNF(this, "DS_Nota_Fiscal", Q_Nota_Fiscal);

    // Cancelled ('C') and denied ('R') notes stay out of the total, as do rows with a zero or
    // negative key. When no row remains, SUM gives NULL; the weight query below turns that case
    // into 0 with NVL.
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
    // Gives a row when the list's carrier is itself registered as a company of branch 'TRAN',
    // matched by CGC after SO_NUMERO on both sides. FormShow looks at whether a row exists, not at
    // its value, to offer the CTRC button.
    Q_Romaneio = ConsultaNomeada(this, "Q_Romaneio",
                                 {"SELECT /*PRG#4492*/ E.CODIGO_EMPRESA",
                                  "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T, KORVA_FIS.EMPRESA E",
                                  " WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
                                  "   AND KORVA.SO_NUMERO(E.CGC) = KORVA.SO_NUMERO(T.CGC)",
                                  "   AND E.RAMO_ATIVIDADE = 'TRAN'",
                                  "   AND R.SEQUENCIAL_ROMANEIO = :romaneio"});
    // Finds the notes that still lack a freight record. Cancelled and denied notes are skipped, so
    // they do not keep the button's caption at "Gerar CTRC" when the rest is done.
    Q_VerificaFreteCTRC = ConsultaNomeada(this, "Q_VerificaFreteCTRC",
                                          {"SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA",
                                           "  FROM KORVA_MAT.NOTA_SAIDA NS",
                                           " WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio",
                                           "   AND NS.SITUACAO NOT IN ('C', 'R')",
                                           "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.FRETE_CTRC F",
                                           "                    WHERE F.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"});
    // Counts the list's orders whose representative has commission type 3. FormShow uses a count
    // above zero to choose the duplicata statement for lists that are neither Dovozeda nor
    // distribution.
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
    // One cancelled or denied note of the same order is enough to block deletion of a generated
    // one; AplicaRegrasLinha runs this for the current row's order.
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
    // The list's boxes already handed to notes.
    Q_Distribuido = ConsultaNomeada(this, "Q_Distribuido", {});
    // The count of boxes handed out reuses the statement above with one more condition. Appending
    // works because that statement ends in its WHERE clause; a GROUP BY or ORDER BY added there
    // would break this one. The copy has a :SEQUENCIAL_ROMANEIO parameter of its own, so FormShow
    // sets both.
    Q_Distribuido->SQL().Assign(Q_ItemPedidoLote->SQL());
    Q_Distribuido->SQL().Add("   AND L.DISTRIBUIDO = 1");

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
             {&Q_Receituario, "Q_Receituario"}})
        *campo = ConsultaNF(this, nome);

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
    // The company's last form number: a note printed under a lower number
    // leaves it where it stands.
    const std::string sequencia = std::string("  UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA ") +
                                  foundation::kGravaSequenciaNota + " WHERE CODIGO_EMPRESA = :empresa;";
    // A title takes the note's number and keeps what follows from its first dash: for note 1234,
    // '998-2' becomes '1234-2', while '998' has no dash, DECODE gives NULL and the result is
    // '1234'. Titles marked as advances are left alone, a null mark counting as 0. A link without
    // a note key matches too, because NVL puts the printed note's key in its place. The single
    // COMMIT at the end keeps note, order, titles and sequence together.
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
         sequencia.c_str(),
         "  COMMIT;",
         "END;"});
    // Unlike Q_Atualiza_Nota, this takes series and species as parameters, has no test on
    // TITULO_ADIANTAMENTO, and carries the number into the note's account entries. The -1 in that
    // last UPDATE matters for entries with a null document: a plain <> against NULL is not true in
    // SQL, so they would be passed over.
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
         sequencia.c_str(),
         "  UPDATE KORVA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = :nota",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(DOCUMENTO, -1) <> :nota;",
         "  COMMIT;",
         "END;"});

    DS_Doc = FonteNF(this, "DS_Doc", Q_Doc);
    DS_Tit = FonteNF(this, "DS_Tit", Q_Tit);
    DS_Item = FonteNF(this, "DS_Item", Q_Item);
    ppDB_Doc = Make<rpt::TppBDEPipeline>(this, "ppDB_Doc");
    ppDB_Tit = Make<rpt::TppBDEPipeline>(this, "ppDB_Tit");
    ppDB_Item = Make<rpt::TppBDEPipeline>(this, "ppDB_Item");
    ppReport_Doc = Make<rpt::TppReport>(this, "ppReport_Doc");

    RDprint = ImpressoraTexto(this, "RDprint");
    RDprint1 = ImpressoraTexto(this, "RDprint1");
    RDprint2 = ImpressoraTexto(this, "RDprint2");
    RDprint3 = ImpressoraTexto(this, "RDprint3");
    RDprint4 = ImpressoraTexto(this, "RDprint4");
    RDPrintDup = ImpressoraTexto(this, "RDPrintDup");
    // The duplicata form: 36 lines of 80 columns at six lines per inch, 10
    // characters per inch, through the print manager; the layouts keep it.
    RDPrintDup->TamanhoQteLinhas = 36;
    // The counts and densities belong together: 36 lines at 6 per inch make a form 6 inches high,
    // and 80 columns at 10 per inch make it 8 inches wide. Changing one without the other shifts
    // the printing on the paper.
    RDPrintDup->TamanhoQteColunas = 80;
    RDPrintDup->TamanhoQteLPP = rdprint::Seis;
    RDPrintDup->FonteTamanhoPadrao = rdprint::S10cpp;
    RDPrintDup->UsaGerenciadorImpr = true;
    RDReceituario = ImpressoraTexto(this, "RDReceituario");
    PrintDialog1 = Make<TPrintDialog>(this, "PrintDialog1");
    Extenso1 = Make<misc::TExtenso>(this, "Extenso1");
    Extenso2 = Make<misc::TExtenso>(this, "Extenso2");

    // ---- controls ----
    B_Desfazer = BotaoNF(this, ToolBar1, "B_Desfazer", "&Desfazer", 80);
    B_Desfazer->Hint = "Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado.";
    b_imprime_nota = BotaoNF(this, ToolBar1, "b_imprime_nota", "&Nota Fiscal", 85);
    b_imprime_boleto = BotaoNF(this, ToolBar1, "b_imprime_boleto", "&Boleto", 67);
    b_imprime_duplicata = BotaoNF(this, ToolBar1, "b_imprime_duplicata", "&Duplicata", 75);
    b_seleciona_todos = BotaoNF(this, ToolBar1, "b_seleciona_todos", "Selecionar &Todos", 110);
    b_volumes = BotaoNF(this, ToolBar1, "b_volumes", "&Alterar Volumes", 102);
    b_volumes->Hint = "Alterar volumes da nota";
    b_Exportacao_Frete = BotaoNF(this, ToolBar1, "b_Exportacao_Frete", "Gerar CTRC", 75);
    SpeedButton2 = BotaoNF(this, ToolBar1, "SpeedButton2", "Alterar Obs", 80);
    SpeedButton2->Hint = "Alterar Observação";
    SpeedButton1 = BotaoNF(this, ToolBar1, "SpeedButton1", "Liberar Notas", 90);
    b_ordem_entrega = BotaoNF(this, ToolBar1, "b_ordem_entrega", "&Ordem Entrega", 100);

    Panel_Botoes = Make<TPanel>(this, this, "Panel_Botoes").Align(alRight).Width(110);
    Panel_Botoes->SetCaption("");
    b_adiciona = Make<TSpeedButton>(this, Panel_Botoes, "b_adiciona").Caption("&Adiciona").Bounds(6, 4, 98, 25);
    b_modifica = Make<TSpeedButton>(this, Panel_Botoes, "b_modifica").Caption("&Modifica").Bounds(6, 31, 98, 25);
    b_excluir = Make<TSpeedButton>(this, Panel_Botoes, "b_excluir").Caption("&Exclui").Bounds(6, 58, 98, 25);
    b_cancela = Make<TSpeedButton>(this, Panel_Botoes, "b_cancela").Caption("&Cancela").Bounds(6, 85, 98, 25);
    b_receituario = Make<TSpeedButton>(this, Panel_Botoes, "b_receituario").Caption("&Receituário").Bounds(6, 120, 98, 25);
    CriaReceituario();

    Panel_Rodape = Make<TPanel>(this, this, "Panel_Rodape").Align(alBottom).Height(30);
    Panel_Rodape->SetCaption("");
    Label1 = Make<TLabel>(this, Panel_Rodape, "Label1").Caption("Quantidade").Pos(8, 8);
    Label3 = Make<TLabel>(this, Panel_Rodape, "Label3").Caption("0").Pos(72, 8);
    Label2 = Make<TLabel>(this, Panel_Rodape, "Label2").Caption("Valor Total").Pos(120, 8);
    Label4 = Make<TLabel>(this, Panel_Rodape, "Label4").Caption("0,00").Pos(184, 8);
    Label5 = Make<TLabel>(this, Panel_Rodape, "Label5").Caption("Peso Total").Pos(290, 8);
    Label6 = Make<TLabel>(this, Panel_Rodape, "Label6").Caption("0,00").Pos(354, 8);
    int x = 470;
    // Fills the eight legend members through pointers to them. The entries start at 470, 560, 650
    // and 740; the square is 12 pixels wide and its text begins 16 pixels from the square's left
    // edge, leaving a gap of 4. Component names are made from the caption, "Shape_Gerada" and
    // "Label_Gerada" for the first.
    for (auto [forma, rotulo, texto, cor] :
         std::initializer_list<std::tuple<TShape**, TLabel**, const char*, TColor>>{
             {&Shape_Gerada, &Label_Gerada, "Gerada", clGreen},
             {&Shape_Impressa, &Label_Impressa, "Impressa", clBlack},
             {&Shape_Cancelada, &Label_Cancelada, "Cancelada", clGray},
             {&Shape_Denegada, &Label_Denegada, "Denegada", kCorDenegada}}) {
        *forma = Make<TShape>(this, Panel_Rodape, std::string("Shape_") + texto).Bounds(x, 9, 12, 12);
        (*forma)->BrushColor = cor;
        *rotulo = Make<TLabel>(this, Panel_Rodape, std::string("Label_") + texto).Caption(texto).Pos(x + 16, 8);
        x += 90;
    }

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_Nota_Fiscal);
    DBGrid1->SetOptions({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                         dgConfirmDelete, dgCancelOnExit, dgMultiSelect});
    // The grid starts closed to typing. AplicaRegrasLinha opens it row by row for companies that
    // use the fiscal seal, and the column flags below then limit which cells accept input.
    DBGrid1->ReadOnly = true;
    for (const ColunaGrade& c : kColunasGrade)
        DBGrid1->Columns.Add(c.Campo, c.Titulo, c.Largura)->ReadOnly = !c.Editavel;
    Grid = DBGrid1;

    PopupMenu2 = Make<TPopupMenu>(this, "PopupMenu2");
    Adiciona1 = Make<TMenuItem>(this, PopupMenu2, "Adiciona1").Caption("&Adiciona");
    Modifica1 = Make<TMenuItem>(this, PopupMenu2, "Modifica1").Caption("&Modifica");
    Exclui2 = Make<TMenuItem>(this, PopupMenu2, "Exclui2").Caption("&Exclui");
    Cancela1 = Make<TMenuItem>(this, PopupMenu2, "Cancela1").Caption("&Cancela");
    NotaFiscal1 = Make<TMenuItem>(this, PopupMenu2, "NotaFiscal1").Caption("&Nota Fiscal");
    Boleto1 = Make<TMenuItem>(this, PopupMenu2, "Boleto1").Caption("&Boleto");
    SelecionarTodos1 = Make<TMenuItem>(this, PopupMenu2, "SelecionarTodos1").Caption("Selecionar &Todos");
    Duplicata1 = Make<TMenuItem>(this, PopupMenu2, "Duplicata1").Caption("&Duplicata");
    Legenda1 = Make<TMenuItem>(this, PopupMenu2, "Legenda1").Caption("&Legenda");
    DBGrid1->PopupMenu = PopupMenu2;

    OnCreate = rtl::Bind(this, &TF_Nota_Faturada::FormCreate);
    OnShow = rtl::Bind(this, &TF_Nota_Faturada::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Nota_Faturada::FormDestroy);
    Q_Nota_Fiscal->AfterOpen = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalAfterOpen);
    // This is bound before the list is first opened, so loading the list can fire it as well;
    // exibindo_ is what keeps the row rules quiet during the show.
    Q_Nota_Fiscal->AfterScroll = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalAfterScroll);
    Q_Nota_Fiscal->OnNewRecord = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalNewRecord);
    Q_Nota_Fiscal->BeforeInsert = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalBeforeInsert);
    Q_Nota_Fiscal->BeforePost = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalBeforePost);
    Q_Nota_Fiscal->AfterPost = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalAfterPost);
    Q_Nota_Fiscal->BeforeDelete = rtl::Bind(this, &TF_Nota_Faturada::Q_Nota_FiscalBeforeDelete);
    b_adiciona->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_modificaClick);
    b_excluir->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_excluirClick);
    b_cancela->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_cancelaClick);
    B_Desfazer->OnClick = rtl::Bind(this, &TF_Nota_Faturada::B_DesfazerClick);
    b_seleciona_todos->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_seleciona_todosClick);
    b_volumes->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_volumesClick);
    b_Exportacao_Frete->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_Exportacao_FreteClick);
    SpeedButton2->OnClick = rtl::Bind(this, &TF_Nota_Faturada::SpeedButton2Click);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::SpeedButton1Click);
    Adiciona1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Adiciona1Click);
    Modifica1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Modifica1Click);
    Exclui2->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Exclui2Click);
    Cancela1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Cancela1Click);
    NotaFiscal1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::NotaFiscal1Click);
    Boleto1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Boleto1Click);
    SelecionarTodos1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::SelecionarTodos1Click);
    Duplicata1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Duplicata1Click);
    Legenda1->OnClick = rtl::Bind(this, &TF_Nota_Faturada::Legenda1Click);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_Nota_Faturada::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn* Column) { DBGrid1TitleClick(Column); };
    DBGrid1->OnDrawColumnCell = rtl::Bind(this, &TF_Nota_Faturada::DBGrid1DrawColumnCell);
}


// ---- a screen of a caller's own ---------------------------------------------------

// Every global the screen's creation and destruction set.
struct TNotaFaturadaPropria::Globais {
    // These initialisers copy the globals at the moment the object is made, so it has to be made
    // before the new screen exists.
    TF_Nota_Faturada* nota = F_Nota_Faturada;
    TF_Faturamento_Nota_Saida* detalhe = F_Faturamento_Nota_Saida;
    TF_Faturamento_Nota_Saida_Item* item = F_Faturamento_Nota_Saida_Item;
    TF_Nota_Faturada_Volumes* volumes = F_Nota_Faturada_Volumes;
    TF_Receituarios* receituarios = F_Receituarios;
    void Restaura() const {
        F_Nota_Faturada = nota;
        F_Faturamento_Nota_Saida = detalhe;
        F_Faturamento_Nota_Saida_Item = item;
        F_Nota_Faturada_Volumes = volumes;
        F_Receituarios = receituarios;
    }
};

// The snapshot is taken in the initialiser list, before CreateForm sets F_Nota_Faturada and
// FormCreate sets the dialog globals. If the creation throws, C++ does not run the destructor of
// an object whose constructor failed, so the catch block restores the globals and frees the
// snapshot before it passes the exception on.
TNotaFaturadaPropria::TNotaFaturadaPropria() : antes_(new Globais) {
    try {
        tela_ = vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
    } catch (...) {
        antes_->Restaura();
        delete antes_;
        throw;
    }
}

// The order matters. Freeing the screen runs FormDestroy, which frees whatever the dialog globals
// point at, so they must still hold this screen's dialogs; restoring them first would free those
// of the earlier screen. For the same reason, objects of this type that overlap must end in the
// reverse of the order in which they were made.
TNotaFaturadaPropria::~TNotaFaturadaPropria() {
    tela_->Free();
    antes_->Restaura();
    delete antes_;
}

// ---- creation and show ------------------------------------------------------------

void TF_Nota_Faturada::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_Nota_Fiscal;
    ConfiguraImpressao();
    // The text is kept after ConfiguraImpressao has run, because the constructor leaves
    // Q_Imprime_Nota without a statement.
    sql_impressao = Q_Imprime_Nota->SQL().Text();
    // The three dialogs are made once with the screen and reached through their globals;
    // FormDestroy frees them again.
    vcl::CreateForm<TF_Faturamento_Nota_Saida>(this, F_Faturamento_Nota_Saida);
    vcl::CreateForm<TF_Nota_Faturada_Volumes>(this, F_Nota_Faturada_Volumes);
    vcl::CreateForm<TF_Receituarios>(this, F_Receituarios);
}

// The dialogs go in the reverse of the order FormCreate made them, after the base class has done
// its part. Their globals become null, so a later test of the pointer does not find a freed form.
void TF_Nota_Faturada::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    rtl::TComponent::FreeAndNil(F_Receituarios);
    rtl::TComponent::FreeAndNil(F_Nota_Faturada_Volumes);
    rtl::TComponent::FreeAndNil(F_Faturamento_Nota_Saida);
}

// Without a workspace the answer is 0, so the queries filter on list 0 and no null pointer is
// followed.
double TF_Nota_Faturada::RomaneioAtual() const {
    return F_Faturamento ? NumeroCampo(F_Faturamento->Q_Romaneio, "SEQUENCIAL_ROMANEIO") : 0.0;
}

// The loading list's company: the notes and their parameters are its.
double TF_Nota_Faturada::EmpresaAtual() const {
    return F_Faturamento ? NumeroCampo(F_Faturamento->Q_Romaneio, "CODIGO_EMPRESA") : 0.0;
}

// Depends on ramo_atividade, which FormShow sets in its step 5, so the answer fits the current
// list from that point on. The two branches share the trade name column, the duplicata statements
// and the "Liberar Notas" button.
bool TF_Nota_Faturada::LinhaFrigorifico() const { return ramo_atividade == "FRIG" || ramo_atividade == "SOAP"; }

// These two kinds of list share the rules that tie adding and deleting notes to the boxes already
// handed out. Without a workspace the answer is false.
bool TF_Nota_Faturada::ListaDovozedaOuDistribuicao() const {
    if (!F_Faturamento) return false;
    return NumeroCampo(F_Faturamento->Q_Romaneio, "DOVOZEDA") > 0 || TextoCampo(F_Faturamento->Q_Romaneio, "DISTRIBUIR") == "C";
}

// The steps build on each other. The company's parameters are read before the row rules that test
// the seal switch; the list is opened before its first note can name the branch of activity; and
// the rules run after the branch is known. Permission to cancel is read near the end, so the
// cancel button is set once more there.
void TF_Nota_Faturada::FormShow(rtl::TObject* Sender) {
    const double romaneio = RomaneioAtual();
    const double empresa = EmpresaAtual();
    // Opening and moving through the list below would otherwise run the row rules with a branch
    // and parameters not yet loaded. The guard object clears the flag on leaving, also when an
    // exception ends the show, so the rules do not stay switched off.
    exibindo_ = true;
    struct FimExibicao {
        bool& flag;
        ~FimExibicao() { flag = false; }
    } fim{exibindo_};

    Q_Nota_Fiscal->Close();
    Q_Nota_Fiscal->ParamByName("romaneio").SetAsFloat(romaneio);
    TF_EntryGrid2::FormShow(Sender);
    for (vcl::TSpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) b->SetVisible(false);

    // 1. The NF-e switches of the list's company, which numbers, prints and
    //    cancels its notes (the workspace's company box may stand on another
    //    company than the session's), and the configuration.
    {
        // The query has no owner, so TFreeOnExit is what frees it at the end of the block, also
        // when opening it fails.
        rtl::TFreeOnExit<db::TQuery> q(ConsultaNomeada(nullptr, "Q_NFe",
                                                       {"SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR",
                                                        "  FROM KORVA_VEN.PARAMETROS",
                                                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}));
        q->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        q->Open();
        utiliza_nfe = int(NumeroCampo(q.Get(), "UTILIZA_NFE"));
        tipo_ambiente = int(NumeroCampo(q.Get(), "IDENTIFICACAO_AMBIENTE_NFE"));
        tipo_emissor = int(NumeroCampo(q.Get(), "TIPO_EMISSOR"));
    }
    novo_registro = 0;
    {
        const rtl::Variant v = U_KORVA::RetornaConfiguracao("CONTROLA_FORMULARIO");
        // A missing setting counts as 0. That value also decides whether an already printed note
        // may be printed again, in rule 8 of AplicaRegrasLinha.
        controla_formulario = v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
    }
    forma_faturamento = rtl::VarToStr(U_KORVA::RetornaConfiguracao("FORMA_FATURAMENTO"));

    // 2.
    SetCaption("Notas Faturadas  -  Romaneio: " + rtl::FormatFloat("0", romaneio));

    // 3. The seal columns follow the company's seal switch.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Parametros->Open();
    const bool selo = NumeroCampo(Q_Parametros, "UTILIZA_SELO_FISCAL") == 1;
    if (vcl::TColumn* c = ColunaNF(DBGrid1, "SELO_FISCAL_NUMERO")) {
        c->Width = selo ? 70 : 0;
        c->Visible = selo;
    }

    // 4.
    B_Desfazer->SetVisible(forma_faturamento == "P");
    // The three buttons and their menu items appear and vanish together. b_cancela is not in the
    // group. AplicaReceituario reads b_adiciona's visibility to place its own button, so this has
    // to come before it.
    const bool manual = rtl::VarToStr(U_KORVA::RetornaConfiguracao("FATURAMENTO_MANUAL")) == "1";
    for (vcl::TSpeedButton* b : {b_adiciona, b_modifica, b_excluir}) b->SetVisible(manual);
    for (vcl::TMenuItem* m : {Adiciona1, Modifica1, Exclui2}) m->SetVisible(manual);

    // 5. The list, its boxes and totals; the first note's company decides the rest.
    Ativa_Query(romaneio);
    Q_ItemPedidoLote->Close();
    Q_ItemPedidoLote->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_ItemPedidoLote->Open();
    Q_Nota_Fiscal->First();
    // The first note's company decides when there are notes, and it may differ from the loading
    // list's; an empty list falls back on the latter.
    ramo_atividade = Q_Nota_Fiscal->IsEmpty()
                         ? U_KORVA::RetornaRamoAtividade(empresa)
                         : U_KORVA::RetornaRamoAtividade(NumeroCampo(Q_Nota_Fiscal, "CODIGO_EMPRESA"));
    AplicaRegrasLinha();

    // 6.
    const bool outr = ramo_atividade == "OUTR";
    b_volumes->SetVisible(outr);
    if (outr) b_volumes->Width = 102;
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("romaneio").SetAsFloat(romaneio);
    Q_Romaneio->Open();
    // The CTRC button is offered for one of two reasons: the setting asks for it, or the carrier
    // is one of the registered transport companies, in which case Q_Romaneio has a row.
    const bool ctrc = rtl::VarToStr(U_KORVA::RetornaConfiguracao("EXPORTACAO_FRETE")) == "1" || !Q_Romaneio->IsEmpty();
    b_Exportacao_Frete->SetVisible(ctrc);
    if (ctrc) {
        b_Exportacao_Frete->Width = 75;
        AtualizaCaptionCTRC();
    }

    // 7.
    for (db::TQuery* q : {Q_VerificaDovozeda, Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q->Open();
    }
    SQL_Exportacao = Q_Exportacao_Frete_Osmira->SQL().Text();
    SQL_Somas = Q_SomaPesoNotas->SQL().Text();

    vcl::TColumn* razao = ColunaNF(DBGrid1, "RAZAO_SOCIAL");
    vcl::TColumn* fantasia = ColunaNF(DBGrid1, "NOME_FANTAZIA");
    if (!LinhaFrigorifico()) {
        // 8.
        razao->Width = 225;
        razao->Visible = true;
        fantasia->Visible = false;
        SpeedButton1->SetVisible(false);
        sql_impressao_duplicata = Q_Impressao_Duplicata->SQL().Text();
    } else {
        // 9.
        const bool distribuindo = F_Faturamento && F_Faturamento->distribuido;
        // Repeats what rule 6 set a moment ago. The Dovozeda and distribution branch further down
        // may open the button again.
        if (distribuindo) b_adiciona->SetEnabled(false);
        razao->Visible = false;
        fantasia->Visible = true;
        // The trade name gives up 33 pixels, from 225 to 192, when the seal number column is
        // shown.
        fantasia->Width = selo ? 192 : 225;
        SpeedButton1->SetVisible(controla_formulario == 1 && !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
        const bool alterar = NumeroCampo(Q_Nota_Fiscal, "ALTERAR_NOTA_SAIDA") == 1;
        if (!ListaDovozedaOuDistribuicao()) {
            // Picks the duplicata statement for an ordinary list: with at least one order under
            // commission type 3, say a count of 2, it is the one of Q_DuplicataSemTitulo; with a
            // count of 0 or an empty list, the one of Q_Impressao_Duplicata_MetodoC.
            sql_impressao_duplicata = !Q_Nota_Fiscal->IsEmpty() && NumeroCampo(Q_VerificaDovozeda, "QUANTIDADE") > 0
                                          ? Q_DuplicataSemTitulo->SQL().Text()
                                          : Q_Impressao_Duplicata_MetodoC->SQL().Text();
        } else {
            sql_impressao_duplicata = Q_Duplicata_Dovozeda->SQL().Text();
            Q_Distribuido->Close();
            Q_Distribuido->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
            Q_Distribuido->Open();
            // While no box has been handed to a note, adding and deleting follow the note's
            // ALTERAR_NOTA_SAIDA, which can lift the block set above during a distribution. From
            // the first box handed out, deletion is opened here by GeracaoManualAberta, whatever
            // that field says.
            if (NumeroCampo(Q_Distribuido, "QUANTIDADE") == 0) {
                b_adiciona->SetEnabled(alterar);
                b_excluir->SetEnabled(alterar);
            } else if (U_nota_faturada::GeracaoManualAberta) {
                b_excluir->SetEnabled(true);
            }
        }
    }

    // 10.
    CalculaPeso();
    {
        // The permission belongs to the Oracle login: USER is the name the database session was
        // opened with, not a name chosen on the screen.
        rtl::TFreeOnExit<db::TQuery> q(ConsultaNomeada(nullptr, "Q_Cancelar",
                                                       {"SELECT /*PRG#4492*/ CANCELAR_PEDIDO FROM KORVA_RH.FUNCIONARIO",
                                                        " WHERE USERNAME = TRIM(USER)"}));
        q->Open();
        Permite_Cancelar = NumeroCampo(q.Get(), "CANCELAR_PEDIDO") == 1;
    }
    // Set here again because the row rules ran in step 5, before Permite_Cancelar was read for
    // this show.
    b_cancela->SetEnabled(TextoCampo(Q_Nota_Fiscal, "SITUACAO") == "I" && Permite_Cancelar);

    // 11.
    AplicaReceituario();
}

// "&Receituário" and "&Ordem Entrega" belong to the agricultural line.
void TF_Nota_Faturada::AplicaReceituario() {
    const bool agri = ramo_atividade == "AGRI";
    b_ordem_entrega->SetVisible(agri);
    const std::string sit = TextoCampo(Q_Nota_Fiscal, "SITUACAO");
    // The prescription button needs three things at once: the agricultural branch, a printed note
    // and an order whose operation is not 'R'.
    b_receituario->SetVisible(agri && sit == "I" && TextoCampo(Q_Nota_Fiscal, "OPERACAO_PEDIDO") != "R");
    // Normally the button stands at 120, under the other four. When the manual buttons are hidden
    // it moves to 31, the place b_modifica leaves empty, and so above b_cancela at 85.
    b_receituario->Top = b_adiciona->Visible() ? 120 : 31;
}

// ---- the list -----------------------------------------------------------------------

void TF_Nota_Faturada::Ativa_Query(double Romaneio) {
    // Reloads the notes of a loading list and tries to stay on the same one. The key is copied
    // before Close, since the current row is gone afterwards.
    rtl::Variant atual;
    if (Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty())
        atual = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    Q_Nota_Fiscal->Close();
    Q_Nota_Fiscal->ParamByName("romaneio").SetAsFloat(Romaneio);
    Q_Nota_Fiscal->Open();
    // If the note has been deleted in the meantime, no row matches and the cursor stays where
    // opening the list left it. An empty key, as on the first load, skips the search.
    if (!atual.IsNullOrEmpty()) Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", atual);
    Q_Total->Close();
    Q_Total->ParamByName("romaneio").SetAsFloat(Romaneio);
    Q_Total->Open();
    // Every action ends here: a cancelled, deleted or added note changes the footer too.
    AtualizaRodape();
}

void TF_Nota_Faturada::CalculaPeso() {
    // The weight is kept apart from AtualizaRodape: Ativa_Query refreshes count and value but not
    // this label, so code that changes the notes' weight has to call this method too.
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName("romaneio").SetAsFloat(RomaneioAtual());
    Q_Peso_Romaneio->Open();
    Label6->SetCaption(rtl::FormatFloat("###,###,##0.00", NumeroCampo(Q_Peso_Romaneio, "PESO")));
}

void TF_Nota_Faturada::AtualizaRodape() {
    // The count is taken from the LINHA field of the current row, not counted here, so the list
    // must be open and Q_Total loaded before this runs, as Ativa_Query arranges.
    Label3->SetCaption(rtl::FormatFloat("0", NumeroCampo(Q_Nota_Fiscal, "LINHA")));
    Label4->SetCaption(rtl::FormatFloat("###,###,##0.00", NumeroCampo(Q_Total, "VALOR_TOTAL")));
}

void TF_Nota_Faturada::AtualizaCaptionCTRC() {
    Q_VerificaFreteCTRC->Close();
    Q_VerificaFreteCTRC->ParamByName("romaneio").SetAsFloat(RomaneioAtual());
    Q_VerificaFreteCTRC->Open();
    // No row means no valid note is waiting for a freight record, and the button then offers the
    // existing ones as "CTRC". A list without valid notes gets the same caption.
    b_Exportacao_Frete->SetCaption(Q_VerificaFreteCTRC->IsEmpty() ? "CTRC" : "Gerar CTRC");
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterOpen(db::TDataSet& DataSet) {
    // Set after opening, when the fields are there to take a format. With this one 1234.5 is shown
    // with a thousands separator and two decimals, and 0.5 keeps its leading zero.
    billing_detail::Formato(DataSet, {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS"},
                            ",0.00");
    // The seal number is typed in the grid as seven digits and its check digit.
    DataSet.FieldByName("SELO_FISCAL_NUMERO").EditMask = "0000000 0";
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(db::TDataSet&) {
    // During the show FormShow calls the rules itself, once the data they read is loaded.
    if (!exibindo_) AplicaRegrasLinha();
}

// What the current note allows, in the order the rules override each other.
void TF_Nota_Faturada::AplicaRegrasLinha() {
    // The numbered rules run from top to bottom and a later one may undo an earlier one, so their
    // order is part of the result. For b_adiciona, rule 5 sets it, rule 6 may close it and rule 9
    // may set it again.
    const bool vazio = !Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty();
    const std::string sit = TextoCampo(Q_Nota_Fiscal, "SITUACAO");
    const std::string desc = TextoCampo(Q_Nota_Fiscal, "DESCRICAO_SITUACAO");
    const bool alterar = NumeroCampo(Q_Nota_Fiscal, "ALTERAR_NOTA_SAIDA") == 1;
    const bool selo = NumeroCampo(Q_Parametros, "UTILIZA_SELO_FISCAL") == 1;
    // The first letter of the situation is enough here: 'C' is cancelled and 'R' is denied. The
    // empty test protects the access to sit[0] and makes a list without rows count as neither.
    const bool canceladaOuDenegada = !sit.empty() && (sit[0] == 'C' || sit[0] == 'R');

    SpeedButton2->SetEnabled(sit == "G");                                                     // 1
    // Typing in the grid exists for the seal, so it is open when the company uses seals and the
    // note is not printed yet.
    DBGrid1->ReadOnly = !(selo && sit != "I");                                                 // 2
    // Undoing starts from the newest number: with MAIOR_NOTA at 107, a row numbered 105 keeps the
    // button closed and row 107 opens it, provided that note is not printed.
    B_Desfazer->SetEnabled(!vazio && sit != "I" &&                                            // 3
                           NumeroCampo(Q_Nota_Fiscal, "NOTA_SAIDA") == NumeroCampo(Q_Nota_Fiscal, "MAIOR_NOTA"));
    // The caption needs a query on the server, so it is refreshed on a change of row just while
    // the button is in use.
    if (b_Exportacao_Frete->Visible()) {                                                       // 4
        AtualizaCaptionCTRC();
        b_Exportacao_Frete->SetEnabled(!canceladaOuDenegada);
    }
    b_adiciona->SetEnabled(alterar);                                                           // 5
    const bool distribuindo = F_Faturamento && F_Faturamento->distribuido;
    // In the refrigerated line a running distribution closes adding, whatever rule 5 has just set
    // from ALTERAR_NOTA_SAIDA.
    if (LinhaFrigorifico()) {                                                                  // 6
        SpeedButton1->SetEnabled(sit == "I");
        if (distribuindo) b_adiciona->SetEnabled(false);
    }
    // A cancelled or denied note is final: it can be neither changed, deleted, cancelled again nor
    // printed, from the toolbar or from the menu.
    if (desc == "Cancelada" || desc == "Denegada") {                                          // 7
        for (vcl::TSpeedButton* b : {b_cancela, b_modifica, b_excluir, b_imprime_nota}) b->SetEnabled(false);
        NotaFiscal1->SetEnabled(false);
    } else if (desc == "Impressa") {                                                           // 8
        b_modifica->SetEnabled(false);
        b_excluir->SetEnabled(false);
        // Cancelling a printed note depends on the user's permission. FormShow loads it after its
        // own call of these rules and then sets the button again.
        b_cancela->SetEnabled(Permite_Cancelar);
        NotaFiscal1->SetEnabled(true);
        // With form control on, a printed note cannot be printed again from here. The menu item
        // above stays enabled, but NotaFiscal1Click tests this button first, so choosing it then
        // does nothing.
        b_imprime_nota->SetEnabled(controla_formulario == 0);
    } else if (desc == "Gerada") {                                                             // 9
        b_imprime_nota->SetEnabled(true);
        b_cancela->SetEnabled(false);
        if (alterar) {
            b_modifica->SetEnabled(true);
            // The answer depends on the row's order, so the query is closed and run again with
            // that order's key. Deletion is offered when the order has no cancelled or denied
            // note.
            Q_VerificaBExcluir->Close();
            Q_VerificaBExcluir->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(NumeroCampo(Q_Nota_Fiscal, "SEQUENCIAL_PEDIDO"));
            Q_VerificaBExcluir->Open();
            b_excluir->SetEnabled(Q_VerificaBExcluir->IsEmpty());
            // The Active test is needed because FormShow opens Q_Distribuido just for Dovozeda and
            // distribution lists of the refrigerated line. While its count is 0, adding is allowed
            // again even though rule 6 closed it during a distribution.
            if (ListaDovozedaOuDistribuicao() && Q_Distribuido->Active() && NumeroCampo(Q_Distribuido, "QUANTIDADE") == 0)
                b_adiciona->SetEnabled(alterar);
        } else {
            b_modifica->SetEnabled(false);
            b_excluir->SetEnabled(false);
        }
    }
    // In the refrigerated line this button is left as it is; elsewhere the note must have a
    // duplicata.
    if (!LinhaFrigorifico()) b_imprime_duplicata->SetEnabled(TextoCampo(Q_Nota_Fiscal, "DUPLICATA") == "Sim");  // 10
    // Comes after the rules on the situation so that an empty list closes printing whatever they
    // left.
    if (vazio) b_imprime_nota->SetEnabled(false);                                             // 11
    if (ramo_atividade == "AGRI" && canceladaOuDenegada) b_receituario->SetVisible(false);     // 12
    else AplicaReceituario();
}

// A selected or focused row is white; otherwise the note's situation colours it.
void TF_Nota_Faturada::DBGrid1DrawColumnCell(rtl::TObject*, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                             vcl::TGridDrawState State) {
    if (State.Contains(vcl::gdSelected) || State.Contains(vcl::gdFocused)) {
        DBGrid1->Canvas.Font.Color = vcl::clWhite;
    } else {
        // While the grid paints, it moves the dataset's active record to the row being drawn, so
        // this reads that row's situation and not the one under the cursor. An unknown description
        // leaves the font colour as it was.
        const std::string desc = TextoCampo(Q_Nota_Fiscal, "DESCRICAO_SITUACAO");
        if (desc == "Cancelada") DBGrid1->Canvas.Font.Color = vcl::clGray;
        else if (desc == "Denegada") DBGrid1->Canvas.Font.Color = kCorDenegada;
        else if (desc == "Impressa") DBGrid1->Canvas.Font.Color = vcl::clBlack;
        else if (desc == "Gerada") DBGrid1->Canvas.Font.Color = vcl::clGreen;
    }
    // Has to come after the colour is chosen, because it writes the text with the canvas font as
    // it stands.
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TF_Nota_Faturada::DBGrid1TitleClick(vcl::TColumn* Column) { OnCliqueTitulo(Column); }

void TF_Nota_Faturada::DBGrid1DblClick(rtl::TObject*) {
    // A double click must respect the same limits as the button: hidden when manual invoicing is
    // off, disabled by the rules for the current note.
    if (b_modifica->Enabled() && b_modifica->Visible()) b_modifica->Click();
}

// ---- the grid's menu: each item acts as its button would ----------------------------

namespace {
// Keeps the menu in line with the row rules, which mostly set the buttons and not the items: a
// disabled button makes the item do nothing. Visibility is tested as well for the three manual
// actions, whose buttons FormShow may hide while they are still enabled.
void SeAtivo(vcl::TSpeedButton* b, bool exigeVisivel = false) {
    if (b->Enabled() && (!exigeVisivel || b->Visible())) b->Click();
}
}  // namespace

void TF_Nota_Faturada::Adiciona1Click(rtl::TObject*) { SeAtivo(b_adiciona, true); }
void TF_Nota_Faturada::Modifica1Click(rtl::TObject*) { SeAtivo(b_modifica, true); }
void TF_Nota_Faturada::Exclui2Click(rtl::TObject*) { SeAtivo(b_excluir, true); }
void TF_Nota_Faturada::Cancela1Click(rtl::TObject*) { SeAtivo(b_cancela); }
void TF_Nota_Faturada::NotaFiscal1Click(rtl::TObject*) { SeAtivo(b_imprime_nota); }
void TF_Nota_Faturada::Boleto1Click(rtl::TObject*) { SeAtivo(b_imprime_boleto); }
void TF_Nota_Faturada::SelecionarTodos1Click(rtl::TObject*) { SeAtivo(b_seleciona_todos); }
void TF_Nota_Faturada::Duplicata1Click(rtl::TObject*) { SeAtivo(b_imprime_duplicata); }
// The legend of the situation colours shows or hides.
void TF_Nota_Faturada::Legenda1Click(rtl::TObject*) {
    // The first square stands for the whole legend: its state is read once, before the loop
    // changes it, and the eight controls receive the opposite.
    const bool mostra = !Shape_Gerada->Visible();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Shape_Gerada, Label_Gerada, Shape_Impressa, Label_Impressa,
                                                                  Shape_Cancelada, Label_Cancelada, Shape_Denegada,
                                                                  Label_Denegada})
        c->SetVisible(mostra);
}

void TF_Nota_Faturada::b_seleciona_todosClick(rtl::TObject*) {
    // With the controls detached, the grid does not follow the cursor through the rows while they
    // are being marked. The guard reattaches them after First, and also when an exception is
    // thrown, so the grid does not stay frozen.
    Q_Nota_Fiscal->DisableControls();
    struct Libera {
        db::TQuery* q;
        ~Libera() { q->EnableControls(); }
    } libera{Q_Nota_Fiscal};
    DBGrid1->SelectedRows.SelectAll();
    Q_Nota_Fiscal->First();
}

bool TF_Nota_Faturada::SelecaoValida() {
    // Having some rows marked is not enough; the current one must be among them. With rows 2 and 3
    // marked and the cursor on row 5, the user gets the message and the answer is false.
    if (DBGrid1->SelectedRows.Count() > 0 && DBGrid1->SelectedRows.CurrentRowSelected()) return true;
    vcl::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", vcl::mtInformation, {vcl::mbOK}, 0);
    // The test matters because the VCL raises an exception when focus is set on a control that
    // cannot take it.
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    return false;
}
