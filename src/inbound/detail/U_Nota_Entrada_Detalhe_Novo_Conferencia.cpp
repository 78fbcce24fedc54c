// The "Conferência" tab: the divergences the database validation records
// for the note, their settlement (directly with a justification, which
// closes the note, or through the approval workflow), the lock a pending
// request puts on the screen, and sending the divergences to analysis.
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Consulta_Divergencia_Baixar.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Custo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/GridCommon.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// One part of the divergence list; the console decides which part counts.
std::string ParteCompra(const char* console, const char* condicao) {
    // The statement ends in an open AND, so console has to be a complete condition and condicao,
    // when given, must start with its own AND. MAX picks one occurrence item, which keeps a
    // divergence with several items to a single row. SITUACAO is worked out from the note alone:
    // F, C or R makes each divergence "R", anything else "P".
    return std::string(
               "SELECT D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,"
               " CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO, N.SITUACAO SITUACAO_NOTA,"
               " (SELECT MAX(I.ID_NOTA_ENTRADA_OCORR_ITEM) FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I"
               " WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA) ID_NOTA_ENTRADA_OCORR_ITEM"
               " FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D, KORVA_MAT.NOTA_ENTRADA N"
               " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
               " AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA AND ") +
           console + condicao;
}

// With the console in use, a divergence that already belongs to an occurrence is listed by
// Q_DivergenciaCompra or Q_ItensOcorencias, so this condition takes it out of the note's own list.
const char* const kSemItemConsole =
    " AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I"
    " WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)";

// Shown by verificaAdvertencia, on the way to an approval request; the shorter text below belongs
// to the direct settlement.
const char* const kObrigatorioWorkflow =
    "Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\"";
const char* const kObrigatorio = "É necessário resolver todas as divergências do tipo \"Obrigatório!\"";


// The reception grid's bands and columns: what the note, the reception and
// the other movements count and weigh per material, the differences last.
struct ColunaRecepcao {
    // Position in kBandasRecepcao, counted from 0. Inserting a band in the middle shifts these
    // numbers and the kBanda constants as well.
    int banda;
    const char* titulo;
    // Dataset field shown by the column, and also the key by which the other methods find it
    // again.
    const char* campo;
    int largura;
};
// Eleven bands, numbered 0 to 10. The last has no title and holds the material code and the
// disregard flag.
const char* const kBandasRecepcao[] = {"Produto",        "Nota",         "Recepção", "Refaturamento",
                                       "Ajuste Entrada", "Ajuste Saída", "NF Saída", "NF Compl.",
                                       "NF Dev.",        "Diferença",    ""};
// The bands the occurrence bulletins swap: the outbound invoices' for the
// complements' and returns'.
constexpr int kBandaSaida = 6, kBandaComplemento = 7, kBandaDevolucao = 8;
// The five quantity and weight columns the entry category recaptions: the
// note's, the reception's, the complements', the returns' and the
// difference.
const char* const kQtdesCategoria[][2] = {{"QTDE_NOTA", "RecepcaoFisicaDBQtdeNota"},
                                          {"QTDE_RECEPCAO", "RecepcaoFisicaDBQtdeRecepcao"},
                                          {"QTDE_NF_COMPLEMENTO", "RecepcaoFisicaDBQtdeCompl"},
                                          {"QTDE_NF_DEVOLUCAO", "RecepcaoFisicaDBQtdeDev"},
                                          {"DIFERENCA_QTDE", "RecepcaoFisicaDBDifQtde"}};
// Keeps the same five entries, in the same order, as the quantity table. ConfiguraRecepcaoFisica
// walks both with a fixed count of 5, so the tables have to grow or shrink together with it.
const char* const kPesosCategoria[][2] = {{"PESO_NOTA", "RecepcaoFisicaDBPesoNota"},
                                          {"PESO_RECEPCAO", "RecepcaoFisicaDBPesoRecepcao"},
                                          {"PESO_NF_COMPLEMENTO", "RecepcaoFisicaDBPesoCompl"},
                                          {"PESO_NF_DEVOLUCAO", "RecepcaoFisicaDBPesoDev"},
                                          {"DIFERENCA_PESO", "RecepcaoFisicaDBDifPeso"}};
// Each field named in the two category tables must also appear here, because the columns found by
// those names are used without a null test.
const ColunaRecepcao kColunasRecepcao[] = {
    {0, "Produto", "PRODUTO", 260},           {0, "Und", "UNIDADE", 40},
    {0, "Tolerância", "TOLERANCIA_DESC", 70}, {1, "Qtde", "QTDE_NOTA", 70},
    {1, "Peso", "PESO_NOTA", 90},             {2, "Qtde", "QTDE_RECEPCAO", 70},
    {2, "Peso", "PESO_RECEPCAO", 90},         {3, "Qtde", "QTDE_REFATURAMENTO", 70},
    {3, "Peso", "PESO_REFATURAMENTO", 90},    {4, "Qtde", "AJUSTE_ENTRADA_PC", 70},
    {4, "Peso", "AJUSTE_ENTRADA", 90},        {5, "Qtde", "AJUSTE_SAIDA_PC", 70},
    {5, "Peso", "AJUSTE_SAIDA", 90},          {6, "Qtde", "QUANTIDADE_SAIDA", 70},
    {6, "Peso", "PESO_SAIDA", 90},            {7, "Qtde", "QTDE_NF_COMPLEMENTO", 70},
    {7, "Peso", "PESO_NF_COMPLEMENTO", 90},   {8, "Qtde", "QTDE_NF_DEVOLUCAO", 70},
    {8, "Peso", "PESO_NF_DEVOLUCAO", 90},     {9, "Qtde", "DIFERENCA_QTDE", 70},
    {9, "Peso", "DIFERENCA_PESO", 90},        {10, "Material", "CODIGO_MATERIAL", 60},
    {10, "Desconsiderar", "DESCONSIDERAR", 40},
};

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraConferencia() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // The two halves exclude each other through :CONSOLE, so one opening returns rows from one of
    // them: 0 lists all the note's divergences, 1 just those without an occurrence item. Another
    // value would match neither half and leave the list empty.
    Q_Compra->SQL().Clear();
    Q_Compra->SQL().Add("SELECT /*PRG #1754*/ * FROM (" + ParteCompra(":CONSOLE = 0", "") + " UNION " +
                        ParteCompra(":CONSOLE = 1", kSemItemConsole) + ")");
    Q_Compra->SQL().Add(" ORDER BY ID_NOTA_ENTRADA_DIVERGENCIA");
    // CONSOLE is bound at each opening, so the callers pass just the note's key and a changed
    // parameter takes effect the next time the query opens.
    Q_Compra->BeforeOpen = [this](db::TDataSet&) { Q_CompraBeforeOpen(); };
    // The inner joins to the item and its occurrence keep the divergences already taken into an
    // occurrence that is not resolved. Together with Q_Compra, which under the console holds those
    // without an item, and Q_ItensOcorencias, which holds the resolved ones, this spreads a note's
    // divergences over the three sheets. An occurrence with a null situation counts as pending.
    for (const char* l :
         {"SELECT /*PRG #1754*/ D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,",
          "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') OR I.SITUACAO = 'A' THEN 'R' ELSE 'P' END SITUACAO,",
          "       N.SITUACAO SITUACAO_NOTA, I.ID_NOTA_ENTRADA_OCORR_ITEM, O.ID_NOTA_ENTRADA_OCORRENCIA, O.SITUACAO SITUACAO_OCORR,",
          "       DECODE(O.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente')",
          "         SITUACAO_OCORRENCIA",
          "  FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I,",
          "       KORVA_MAT.NOTA_ENTRADA_OCORRENCIA O",
          " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
          "   AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA",
          "   AND I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA",
          "   AND O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA",
          "   AND NVL(O.SITUACAO, 'P') <> 'R'",
          " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA"})
        Q_DivergenciaCompra->SQL().Add(l);
    // This is the resolved side of the split: O.SITUACAO = 'R' here against <> 'R' in the query
    // above, so the two conditions have to change together. The outer join keeps an item whose
    // occurrence has no matching description.
    for (const char* l :
         {"SELECT /*PRG #1754*/ I.ID_NOTA_ENTRADA_OCORR_ITEM, I.ID_NOTA_ENTRADA_OCORRENCIA, D.DESCRICAO DIVERGENCIA,",
          "       DECODE(I.TIPO_DIVERGENCIA, 'NO', 'Nota Entrada x Ordem Compra', 'NF', 'Nota Entrada x Físico')",
          "         TIPO_DIVERGENCIA,",
          "       DECODE(I.SITUACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovada', 'R', 'Reprovada')",
          "         SITUACAO_ITEM,",
          "       DECODE(O.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente')",
          "         SITUACAO_OCORRENCIA,",
          "       OC.DESCRICAO DESCRICAO_OCORRENCIA, OC.TIPO_OPERACAO",
          "  FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I, KORVA_MAT.NOTA_ENTRADA_OCORRENCIA O,",
          "       KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D, KORVA_MAT.OCORRENCIAS_COMPRAS OC",
          " WHERE O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA",
          "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.SITUACAO = 'R'",
          "   AND D.ID_NOTA_ENTRADA_DIVERGENCIA = I.ID_NOTA_ENTRADA_DIVERGENCIA",
          "   AND OC.ID_OCORRENCIA_COMPRAS(+) = O.ID_OCORRENCIA_COMPRAS",
          " ORDER BY I.ID_NOTA_ENTRADA_OCORRENCIA"})
        Q_ItensOcorencias->SQL().Add(l);
    // Just the divergences of type RF. b_baixarClick asks whether this query has rows before it
    // lets a settlement go on.
    for (const char* l : {"SELECT /*PRG #1754*/ D.* FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
                          " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO_DIVERGENCIA = 'RF'"})
        Q_Divergencias->SQL().Add(l);
    Q_Divergencias->BeforeOpen = [this](db::TDataSet&) {
        Q_Divergencias->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    };
    // The typed user name is trimmed and put in upper case before the comparison, so " maria "
    // finds a row stored as MARIA. LoginBaixaPermitido needs no more than to know whether a row
    // came back.
    Q_PermissaoBaixarDivergencias->SQL().Add(
        "SELECT /*PRG #1754*/ * FROM KORVA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_PermissaoBaixarDivergencias->SQL().Add("   AND USUARIO = TRIM(UPPER(:USUARIO))");
    // The latest request decides the screen's lock.
    for (const char* l : {"SELECT /*PRG #1754*/ W.DATA, W.USUARIO,",
                          "       DECODE(W.SITUACAO, 'R', 'Reprovado', 'A', 'Aprovado', 'V', 'Vistado', 'Pendente') SITUACAO,",
                          "       W.JUSTIFICATIVA",
                          "  FROM KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W",
                          " WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                          " ORDER BY W.ID_APROVACAO_DIVERG_WORKFLOW DESC"})
        qryWorkflow->SQL().Add(l);

    // The data source is owned by the form, so the pointers kept in the fields need no delete.
    auto fonte = [&](const char* nome, db::TQuery* q) {
        db::TDataSource* ds = Make<db::TDataSource>(this, nome);
        ds->SetDataSet(q);
        return ds;
    };
    DS_Compra = fonte("DS_Compra", Q_Compra);
    DS_DivergenciaCompra = fonte("DS_DivergenciaCompra", Q_DivergenciaCompra);
    DS_ItensOcorencias = fonte("DS_ItensOcorencias", Q_ItensOcorencias);
    DS_qryWorkflow = fonte("DS_qryWorkflow", qryWorkflow);
    // Builds a read-only grid filling its sheet. The divergences are changed through the buttons
    // and the database, not by typing in the list.
    auto grade = [&](TWinControl* pai, const char* nome, db::TDataSource* ds) {
        TDBGrid* g = Make<TDBGrid>(this, pai, nome).Align(alClient);
        g->SetDataSource(ds);
        g->ReadOnly = true;
        return g;
    };
    view_Conferencia = grade(tbsDivergenciaNota, "view_Conferencia", DS_Compra);
    view_DivergenciaCompra = grade(tbsDivergenciaCompra, "view_DivergenciaCompra", DS_DivergenciaCompra);
    view_ItensOcorrencias = grade(tbsDivergenciaResolvida, "view_ItensOcorrencias", DS_ItensOcorencias);
    // Both lists take the same columns because their queries use the same names for them,
    // OCORRENCIA being an alias of the description in each.
    for (TDBGrid* g : {view_Conferencia, view_DivergenciaCompra})
        Colunas(g, {{"Tipo", "TIPO", 40}, {"Ocorrência", "OCORRENCIA", 420}, {"Valor A", "VALOR_A", 120},
                    {"Valor B", "VALOR_B", 120}});
    for (TDBGrid* g : {view_Conferencia, view_DivergenciaCompra}) DesenhaDivergencias(g);
    Colunas(view_ItensOcorrencias, {{"Ocorrência", "ID_NOTA_ENTRADA_OCORRENCIA", 70}, {"Divergência", "DIVERGENCIA", 300},
                                    {"Tipo", "TIPO_DIVERGENCIA", 170}, {"Situação Item", "SITUACAO_ITEM", 130},
                                    {"Situação", "SITUACAO_OCORRENCIA", 130},
                                    {"Descrição da Ocorrência", "DESCRICAO_OCORRENCIA", 250},
                                    {"Operação", "TIPO_OPERACAO", 70}});
    b_reabrir->SetCaption("Rea&brir Divergências da Nota");
    // Settling starts disabled; DestravaWorkflow, for one, enables it from the note's situation.
    b_baixar->SetEnabled(false);
    // the settlement and the workflow requests
    Panel36 = Make<TPanel>(this, tbsDivergenciaNota, "Panel36").Align(alBottom).Height(64);
    // Takes the same place at the foot of the sheet as Panel36. It starts hidden, and
    // verificaWorkflow then shows one of the two: Panel36 for a direct settlement, this one for an
    // approval request.
    pnlWorkflow = Make<TPanel>(this, tbsDivergenciaNota, "pnlWorkflow").Align(alBottom).Height(64).Visible(false);
    // Adds a caption with a data-bound text below it, so the panels follow the current row of
    // their source without code to refresh them.
    auto texto = [&](TWinControl* pai, const char* nome, const char* titulo, db::TDataSource* ds, const char* campo, int x,
                     int largura) {
        Make<TLabel>(this, pai, std::string("lbl_") + nome).Caption(titulo).Pos(x, 4);
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(x, 22, largura, 17);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    // These three fields are the ones b_baixarClick fills when it closes the note. The
    // justification is also written by verificaAdvertencia when it sends a request.
    texto(Panel36, "DBTextDataBaixa", "Data da Baixa", FonteDaNota(Owner()), "DATA_BAIXA_DIVERGENCIA", 8, 120);
    texto(Panel36, "DBTextUsuarioBaixa", "Usuário", FonteDaNota(Owner()), "USUARIO_BAIXA_DIVERGENCIA", 136, 120);
    texto(Panel36, "DBTextJustificativa", "Justificativa", FonteDaNota(Owner()), "JUSTIFICATIVA_BAIXA_DIVERGEN", 264,
          500);
    // The texts show the first row of qryWorkflow, which its descending order makes the latest
    // request.
    texto(pnlWorkflow, "DBTextDataWorkflow", "Data", DS_qryWorkflow, "DATA", 8, 120);
    texto(pnlWorkflow, "DBTextUsuarioWorkflow", "Usuário", DS_qryWorkflow, "USUARIO", 136, 120);
    texto(pnlWorkflow, "DBTextSituacaoWorkflow", "Situação", DS_qryWorkflow, "SITUACAO", 264, 90);
    texto(pnlWorkflow, "DBTextJustificativaWorkflow", "Justificativa", DS_qryWorkflow, "JUSTIFICATIVA", 360, 400);

    // The button and the menu item share one handler, here and for reopening, so a rule added to
    // the handler holds for both.
    b_baixar->OnClick = rtl::Bind(this, &Self::b_baixarClick);
    BaixarDivergncias1->OnClick = rtl::Bind(this, &Self::b_baixarClick);
    b_reabrir->OnClick = rtl::Bind(this, &Self::b_reabrirClick);
    ReabrirDivergncias1->OnClick = rtl::Bind(this, &Self::b_reabrirClick);
    b_EnviarAnalise->OnClick = rtl::Bind(this, &Self::b_EnviarAnaliseClick);
    TabSheetConferencia->OnShow = rtl::Bind(this, &Self::TabSheetConferenciaShow);
    tbsDivergenciaNota->OnShow = rtl::Bind(this, &Self::tbsDivergenciaNotaShow);
    tbsDivergenciaCompra->OnShow = rtl::Bind(this, &Self::tbsDivergenciaCompraShow);
    pgcConferencia->OnChange = rtl::Bind(this, &Self::pgcConferenciaChange);

    ConfiguraRecepcaoFisica();

    F_Consulta_Divergencia_Detalhe_Novo = vcl::CreateForm<TF_Consulta_Divergencia_Detalhe_Novo>(this, F_Consulta_Divergencia_Detalhe_Novo);
}

// Builds the reception grid, its resolution memo and the names and events the other methods rely
// on. The SQL lines are appended and the controls created, so it is meant to run once per form.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraRecepcaoFisica() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // TOLERANCIA_DESC is ready-made text with a decimal comma, padded on the left to nine
    // characters so the values line up: 2.5 becomes 2,50% with four spaces before it. The rows
    // come from a database function called with the note's key.
    for (const char* l :
         {"SELECT /*PRG #1754*/ T.*, SUBSTR(T.CODIGO_MATERIAL || ' - ' || T.DESCRICAO, 1, 255) PRODUTO,",
          "       LPAD(REPLACE(TO_CHAR(T.TOLERANCIA, 'FM9999990.00'), '.', ',') || '%', 9) TOLERANCIA_DESC",
          "  FROM TABLE(KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:P_SEQUENCIAL_NOTA_ENTRADA)) T",
          " ORDER BY T.CODIGO_MATERIAL"})
        Q_DivergenciaRecepcaoFisica->SQL().Add(l);
    Q_DivergenciaRecepcaoFisica->AfterOpen = rtl::Bind(this, &Self::Q_DivergenciaRecepcaoFisicaAfterOpen);
    DS_DivergenciaRecepcaoFisica = Make<db::TDataSource>(this, "DS_DivergenciaRecepcaoFisica");
    DS_DivergenciaRecepcaoFisica->SetDataSet(Q_DivergenciaRecepcaoFisica);

    grpResolucaoDivergencia = Make<TGroupBox>(this, grpRecepcaoFisica, "grpResolucaoDivergencia")
                                  .Caption(" Resolução da Divergência ").Align(alRight).Width(260);
    DBMemoComoResolver = Make<TDBMemo>(this, grpResolucaoDivergencia, "DBMemoComoResolver").Align(alClient);
    // The memo shares the grid's data source, so it shows the resolution text of the dataset's
    // current record.
    DBMemoComoResolver->SetDataSource(DS_DivergenciaRecepcaoFisica);
    DBMemoComoResolver->SetDataField("COMO_RESOLVER");
    DBMemoComoResolver->ReadOnly = true;

    grd_RecepcaoFisica = Make<TcxGrid>(this, grpRecepcaoFisica, "grd_RecepcaoFisica").Align(alClient);
    // CODIGO_MATERIAL is handed over as the view's key field, so the query has to keep returning
    // it.
    view_RecepcaoFisica = VisaoEmBandas(this, grd_RecepcaoFisica, "view_RecepcaoFisica", DS_DivergenciaRecepcaoFisica,
                                        "CODIGO_MATERIAL", {std::begin(kBandasRecepcao), std::end(kBandasRecepcao)});
    TcxGridDBBandedTableView& v = *view_RecepcaoFisica;
    v.OptionsData.Editing = false;
    // The columns are created before the loop below looks them up by field name to give them their
    // component names.
    for (const ColunaRecepcao& c : kColunasRecepcao)
        ColunaEmBanda(this, view_RecepcaoFisica, "RecepcaoFisicaDB", c.banda, c.titulo, c.campo, c.largura);
    // Inside the braces the two tables decay to pointers and lose their size, which is why the
    // inner loop counts to 5 by hand. Each entry pairs a field with the component name its column
    // takes.
    for (const auto& lista : {kQtdesCategoria, kPesosCategoria})
        for (int i = 0; i < 5; ++i) v.GetColumnByFieldName(lista[i][0])->SetName(lista[i][1]);
    // a master row about to take the focus is no reception item's
    v.OnFocusedRecordChanged = [this](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridRecord*, bool) {
        // While this is false, view_RecepcaoFisicaCustomDrawCell paints the weight difference of
        // the focused record in the focus colours instead of judging it by its sign.
        itemRecepcaoSelect = false;
    };
    v.OnCustomDrawCell = rtl::Bind(this, &Self::view_RecepcaoFisicaCustomDrawCell);
}

// A category that receives materials counts them in the weight columns:
// its quantity columns go and the weights read "Quantidade"; the others
// weigh in kilos.
void TF_Nota_Entrada_Detalhe_Novo::LegendasRecepcaoFisica(bool recepcaoMaterial) {
    // Hides the five quantity columns of the table. The quantities of the re-invoicing, adjustment
    // and outbound bands are not in it and keep their own visibility.
    for (const auto& c : kQtdesCategoria) view_RecepcaoFisica->GetColumnByFieldName(c[0])->Visible = !recepcaoMaterial;
    for (const auto& c : kPesosCategoria)
        view_RecepcaoFisica->GetColumnByFieldName(c[0])->Caption = recepcaoMaterial ? "Quantidade" : "Kg";
    // Visible and Caption are set straight on the columns, and the repaint makes the grid show
    // both changes at once.
    view_RecepcaoFisica->Invalidate();
}

// A category that asks for occurrence bulletins compares the note with its
// outbound invoices on the conference tab: their band replaces the
// complements' and returns', and the product takes the tolerance's room.
// Hiding a band hides its columns; their own visibility stays the
// category's.
void TF_Nota_Entrada_Detalhe_Novo::LayoutRecepcaoFisica() {
    // Both branches set every property the other one changes, so the method can run again at each
    // change of page or category and go from either layout to the other.
    vcl::TcxGridDBBandedTableView& v = *view_RecepcaoFisica;
    vcl::TcxGridColumn* produto = v.GetColumnByFieldName("PRODUTO");
    // The band position belongs to the banded column type, hence the cast. The result is used
    // without a null test, so the field must remain a column built by ColunaEmBanda.
    auto* tolerancia = dynamic_cast<vcl::TcxGridBandedColumn*>(v.GetColumnByFieldName("TOLERANCIA_DESC"));
    // Starting from the fixed width keeps repeated calls from widening the column further: with
    // 200 here and a tolerance of 70, each call ends at 270. Outside the bulletin layout this
    // value is replaced below.
    produto->Width = v_larguracoluna;
    // The active page is part of the condition, so the layout has to be worked out again when the
    // user moves to or from the conference tab.
    const bool boletins = solicita_boletim_ocorrencia == 1 && PageControl1->ActivePage() == TabSheetConferencia;
    v.Bands[kBandaSaida]->Visible = boletins;
    v.Bands[kBandaComplemento]->Visible = !boletins;
    v.Bands[kBandaDevolucao]->Visible = !boletins;
    if (boletins) {
        // Index -1 takes the column out of the bands, and the other branch puts it back in band 0,
        // the product's.
        tolerancia->Position.BandIndex = -1;
        tolerancia->Visible = false;
        produto->Width += tolerancia->Width;
    } else {
        produto->Width = 193;
        tolerancia->Position.BandIndex = 0;
        tolerancia->Visible = true;
    }
    v.Invalidate();
}

// A company working its divergences in the console reconciles the
// reception beside the purchase-order divergences; any other on the note's
// own. The group keeps its splitter just above it and both stay below the
// sheet's other bottom panels.
void TF_Nota_Entrada_Detalhe_Novo::PosicionaRecepcaoFisica() {
    // Just the value 1 selects the purchase-order sheet, the same test TabSheetConferenciaShow
    // uses to show it, so the group is not moved to a hidden sheet.
    vcl::TTabSheet* folha = UtilizaConsole() != 1 ? tbsDivergenciaNota : tbsDivergenciaCompra;
    SplitterRecepcaoFisica->SetParent(folha);
    grpRecepcaoFisica->SetParent(folha);
    // Controls aligned to the bottom are stacked by their Top. In a sheet 400 high the group gets
    // 401 and the splitter 400, which puts both below the other panels and the splitter right
    // above the group. Realign then gives them their real places.
    grpRecepcaoFisica->Top = folha->Height + 1;
    SplitterRecepcaoFisica->Top = folha->Height;
    folha->Realign();
}

// Sets the number formats after each opening, with four decimals for the weights, three for the
// outbound weight and two for the quantities.
void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaAfterOpen(db::TDataSet&) {
    db::TQuery* q = Q_DivergenciaRecepcaoFisica;
    for (const char* c : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
                          "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"})
        FormataCampo(q, c, "#,###,###,##0.0000");
    FormataCampo(q, "PESO_SAIDA", "#,###,###,##0.000");
    for (const char* c : {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
                          "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"})
        FormataCampo(q, c, "#,###,###,##0.00");
    // Comes last so that the columns are measured with the formatted text, separators and decimals
    // included.
    view_RecepcaoFisica->ApplyBestFit();
}

// A disregarded material is struck out; a reception short of the note's
// weight shows its difference in bold red, judged by the value (the text
// carries thousands separators and decimals).
void TF_Nota_Entrada_Detalhe_Novo::view_RecepcaoFisicaCustomDrawCell(vcl::TcxCustomGridTableView* Sender,
                                                                     vcl::TCanvas* ACanvas,
                                                                     vcl::TcxGridTableDataCellViewInfo* AViewInfo,
                                                                     bool&) {
    db::TDataSet& q = *Q_DivergenciaRecepcaoFisica;
    if (q.FieldByName("DESCONSIDERAR").AsString() == "1") {
        ACanvas->Font.Color = vcl::clBlack;
        ACanvas->Font.Style.Include(vcl::fsStrikeOut);
    }
    // The strike-out above applies in all columns, while the colours below belong to the weight
    // difference alone.
    if (AViewInfo->Item != Sender->GetColumnByFieldName("DIFERENCA_PESO")) return;
    // The focus is tested ahead of the sign, so a negative difference on a focused record is drawn
    // white on the focus colour and not in bold red. GridRecord is checked first because it can be
    // null.
    if (AViewInfo->GridRecord && AViewInfo->GridRecord->Focused() && !itemRecepcaoSelect) {
        ACanvas->Font.Color = vcl::clWhite;
        ACanvas->Brush.Color = kFocoDivergencia;
    } else if (NumV(q.FieldByName("DIFERENCA_PESO").Value()) < 0) {
        ACanvas->Font.Color = vcl::clRed;
        ACanvas->Font.Style.Include(vcl::fsBold);
    } else {
        ACanvas->Font.Color = vcl::clBlack;
    }
}

// ---- parameters and checks ------------------------------------------------------------------

int TF_Nota_Entrada_Detalhe_Novo::UtilizaConsole() const {
    // The parameter is read from the query of the inbound note form. If that form does not exist
    // or its query has no row, the answer is 0 and the screen works without the console.
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    db::TQuery* p = ws ? ws->Q_NotaEntradaParametro : nullptr;
    return p && Tem(p) ? int(Num(*p, "UTILIZA_CONSOLE_DIVERGENCIA")) : 0;
}

int TF_Nota_Entrada_Detalhe_Novo::FormaBaixarDivergencia() {
    // 0 means the user settles directly with a justification; another value sends the divergences
    // through an approval request. A null parameter counts as 0.
    return int(NumV(U_KORVA::RetornaCampo("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", "NVL(FORMA_BAIXAR_DIVERGENCIA, 0)",
                                          "CODIGO_EMPRESA", "", Nota().FieldByName("CODIGO_EMPRESA").Value())));
}

void TF_Nota_Entrada_Detalhe_Novo::Q_CompraBeforeOpen() { Q_Compra->ParamByName("CONSOLE").SetValue(UtilizaConsole()); }

// Has the database validate the note again. TemDivergencia reads the recorded divergences, so a
// check that must see the current state calls this first.
void TF_Nota_Entrada_Detalhe_Novo::ValidaNota() {
    Consulta b;
    b.Linha("BEGIN").Linha(" KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);").Linha("END;");
    b.ParamByName("SEQUENCIAL_NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    b.ExecSQL();
}

bool TF_Nota_Entrada_Detalhe_Novo::TemDivergencia(const char* tipo) {
    // Answers from the table as it stands and does not validate by itself. The two types asked for
    // here are "O", which must be solved before settling, and "A", which may go to approval.
    return Existe("SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                  Numero(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()) + " AND TIPO = " + Literal(tipo));
}

void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertenciaObrigatoria() {
    // Nothing is returned to the caller, so the refusal has to stop the settlement by itself.
    ValidaNota();
    if (TemDivergencia("O")) Recusa(kObrigatorio, vcl::mtInformation, nullptr);
}

// Opens the approval request: validates, refuses while a mandatory divergence remains, and asks
// for a justification if there is something of type "A" to approve. With none of that type, or
// with the dialog cancelled, it returns without a request and without touching the note.
void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertencia() {
    db::TQuery& n = Nota();
    ValidaNota();
    if (TemDivergencia("O")) Recusa(kObrigatorioWorkflow, vcl::mtInformation, nullptr);
    if (!TemDivergencia("A")) return;
    // The wrapper frees the dialog on each way out, including the early return on cancel.
    rtl::TFreeOnExit<TF_Consulta_Divergencia_Baixar> dlg(vcl::CreateForm<TF_Consulta_Divergencia_Baixar>(this));
    if (dlg->ShowModal() != vcl::mrOk) return;
    if (!NotaEditando()) n.Edit();
    // The justification goes on the note, as the inserted request row has no column for it in this
    // statement.
    n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetAsString(dlg->Memo1->Text());
    Consulta w;
    // The request starts as 'P', which qryWorkflow reads as "Pendente", so the verificaWorkflow
    // call that follows in b_baixarClick finds it and locks the screen.
    w.Linha("INSERT INTO KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA,")
        .Linha("       DATA, USUARIO, SITUACAO) VALUES (:ID, :SEQUENCIAL_NOTA_ENTRADA, :DATA, :USUARIO, 'P')");
    // The key comes from a sequence, and qryWorkflow orders by it descending to find the latest
    // request.
    w.ParamByName("ID").SetValue(U_KORVA::RetornaSequencia("korva_mat.sq_aprovacao_diverg_workflow"));
    w.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    w.ParamByName("DATA").SetValue(rtl::Variant(U_KORVA::RetornaDataServidor()));
    w.ParamByName("USUARIO").SetValue(rtl::Variant(U_KORVA::RetornaUsuario()));
    w.ExecSQL();
    if (NotaEditando()) Grava();
}

// ---- settling, reopening --------------------------------------------------------------------

// The login of a user allowed to settle, when the company asks for one;
// false stops the settlement.
bool TF_Nota_Entrada_Detalhe_Novo::LoginBaixaPermitido() {
    // The user who signs in here is checked for permission in the note's company and nothing more;
    // the settlement itself records the database's user.
    rtl::TFreeOnExit<TF_Login_Confirmacao> login(vcl::CreateForm<TF_Login_Confirmacao>(this, F_Login_Confirmacao));
    try {
        login->ShowModal();
        // A login that was not completed stops the settlement without a message, and so does an
        // exception thrown in this block. Just a missing permission is explained to the user.
        if (login->conectou != 1) return false;
        Reabre(Q_PermissaoBaixarDivergencias, {{"CODIGO_EMPRESA", Nota().FieldByName("CODIGO_EMPRESA").Value()},
                                               {"USUARIO", rtl::Variant(login->current_user)}});
    } catch (const std::exception&) {
        return false;
    }
    if (Q_PermissaoBaixarDivergencias->IsEmpty()) {
        vcl::MessageDlg("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, "
                        "aba Compras, sub-aba Usuários!",
                        vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    return true;
}

// Settles the note's divergences. The checks run from the cheapest refusal to the user's input:
// reception divergences, login, then the company's way of settling, and the note is changed only
// after the justification is confirmed.
void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    // 1
    EnviaWebHooks = "N";
    // 2
    Reabre(Q_Divergencias, n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Both conditions are needed: divergences of type RF do not block a company whose stock
    // control version is other than 2.
    if (Tem(Q_Divergencias) && NumV(U_KORVA::RetornaConfiguracao("VERSAO_CONTROLE_ESTOQUE")) == 2)
        Recusa("Não é possível baixar divergências do tipo Recepção Física.", vcl::mtWarning, nullptr);
    // 3
    const rtl::Variant login = U_KORVA::RetornaCampo("KORVA_MAT.PARAMETRO_MATERIAIS", "NVL(PERMITE_BAIXAR_DIVERGENCIA_NE, 0)",
                                                     "CODIGO_EMPRESA", "", n.FieldByName("CODIGO_EMPRESA").Value());
    // The login is asked for only when the company's parameter is 1, and it comes before both ways
    // of settling, so it covers the approval request as well.
    if (NumV(login) == 1 && !LoginBaixaPermitido()) return;
    // 4
    if (FormaBaixarDivergencia() != 0) {
        // The request is written before the workflow is read again, so the lock reflects it at
        // once. If the user cancelled, verificaWorkflow still brings the screen in line with the
        // latest earlier request.
        verificaAdvertencia();
        verificaWorkflow();
        return;
    }
    // Validates again before the dialog opens, so nobody writes a justification for a note that
    // still has mandatory divergences.
    verificaAdvertenciaObrigatoria();
    {
        rtl::TFreeOnExit<TF_Consulta_Divergencia_Baixar> dlg(vcl::CreateForm<TF_Consulta_Divergencia_Baixar>(this));
        if (dlg->ShowModal() == vcl::mrOk) {
            // the settlement's user and time are the database's
            Consulta u;
            u.Linha("SELECT /*PRG #1754*/ user,").Linha("       SYSDATE").Linha("  FROM DUAL");
            u.Open();
            // The dataset must be in edit before the fields are assigned, and it may already be if
            // the user was changing the note.
            if (!NotaEditando()) n.Edit();
            n.FieldByName("USUARIO_BAIXA_DIVERGENCIA").SetValue(u.Fields(0).Value());
            n.FieldByName("DATA_BAIXA_DIVERGENCIA").SetValue(u.Fields(1).Value());
            n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetAsString(dlg->Memo1->Text());
            // The description is set along with the code because both belong to the loaded record
            // and the screen would otherwise keep the old text beside the new situation.
            n.FieldByName("DESCRICAO_SITUACAO").SetAsString("FECHADA");
            n.FieldByName("SITUACAO").SetAsString("F");
            // Only a confirmed settlement gets here; on the other paths the "N" set at the top of
            // the handler stands.
            EnviaWebHooks = "S";
            Tipo_Operacao = "I";
            // The test is not redundant: with "N" calculaRessarcimento would write 0, while
            // skipping the call leaves the note's reimbursement as it was. It runs before Grava so
            // that the amount is saved with the closing.
            if (V_Ressarcimento_Automatico != "N") calculaRessarcimento();
            if (NotaEditando()) {
                Grava();
                // After saving, the note is put back in edit if Grava left that state.
                if (!NotaEditando()) n.Edit();
            }
        }
    }
    // Reached on cancel too, where the situation has not become closed and the screen is made
    // active again.
    if (!NotaFechada(Situacao())) ativaDesativaTela(true);
}

// Changes no field of the note by itself. It validates again and lets verificaWorkflow decide from
// the latest request, so a note whose request is still pending or only reviewed stays locked.
void TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick(rtl::TObject*) {
    ValidaNota();
    verificaWorkflow();
}

// ---- the workflow's lock --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::TravaWorkflow() {
    using namespace vcl;
    // The menu items are set one by one because the loop below handles input controls and speed
    // buttons only.
    FecharNota1->SetEnabled(false);
    BaixarDivergncias1->SetEnabled(false);
    ReabrirDivergncias1->SetEnabled(true);
    // Goes through the components owned by the form and picks them by type, so an input control
    // added later is locked without being listed here, provided its type is one of these.
    for (int i = 0; i < ComponentCount(); ++i) {
        rtl::TComponent* c = Components(i);
        auto* w = dynamic_cast<TWinControl*>(c);
        if (dynamic_cast<TDBEdit*>(c) || dynamic_cast<TDBLookupComboBox*>(c) || dynamic_cast<TDBMemo*>(c) ||
            dynamic_cast<TDBComboBox*>(c) || dynamic_cast<TComboBox*>(c) || dynamic_cast<TDBDateEdit*>(c) ||
            dynamic_cast<TEdit*>(c)) {
            w->SetEnabled(false);
            w->Color = clMenu;
        } else if (dynamic_cast<TDBRadioGroup*>(c) || dynamic_cast<TRadioGroup*>(c)) {
            w->SetEnabled(false);
        } else if (auto* b = dynamic_cast<TSpeedButton*>(c)) {
            // the buttons the lock turns off come back when it is lifted
            const bool fica = b == B_Novo || b == B_Grava || b == B_Sair || b == b_reabrir;
            // Just the buttons that were enabled are remembered, so one that was already off is
            // not switched on by the unlocking. It also makes a second call harmless: it finds
            // them disabled and adds none twice.
            if (!fica && b->Enabled()) {
                b->SetEnabled(false);
                travadosWorkflow_.push_back(b);
            }
            // Reopening is the way to have the lock examined again, so it is enabled even if it
            // was off before.
            if (b == b_reabrir) b->SetEnabled(true);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DestravaWorkflow() {
    using namespace vcl;
    // The reverse of the menu state set by TravaWorkflow. This method also runs for a note that
    // was never locked, in which case the list of remembered buttons is empty.
    FecharNota1->SetEnabled(true);
    BaixarDivergncias1->SetEnabled(true);
    ReabrirDivergncias1->SetEnabled(false);
    const bool inserindo = NotaInserindo();
    // The loop enables inputs by type, without knowing which were read-only before, so the rules
    // after it must stay after it: they close again what the user may not change.
    for (int i = 0; i < ComponentCount(); ++i) {
        rtl::TComponent* c = Components(i);
        auto* w = dynamic_cast<TWinControl*>(c);
        if (dynamic_cast<TDBEdit*>(c)) {
            w->SetEnabled(true);
            w->Color = clWindow;
        } else if (dynamic_cast<TDBLookupComboBox*>(c) || dynamic_cast<TDBMemo*>(c) || dynamic_cast<TDBComboBox*>(c) ||
                   dynamic_cast<TComboBox*>(c) || dynamic_cast<TEdit*>(c) || dynamic_cast<TDBRadioGroup*>(c) ||
                   dynamic_cast<TRadioGroup*>(c)) {
            w->SetEnabled(true);
        }
    }
    // the note's identity stays as the header set it
    for (const char* nome : {"DBEdit5", "DBEdit28", "DBEdit6", "DBEdit31", "DBEdtCNPJPessoa", "DBEdit1", "DBEdit26",
                             "DBEdit4", "DBEdit25", "DBEdit30", "DBEdit32", "DBEdit2", "DBEdit3"})
        if (auto* e = Find<TDBEdit>(nome)) e->SetEnabled(false);
    // While the note is being inserted its identity is still to be typed, so two of the fields
    // just disabled are opened again, and the two dates below follow the same condition.
    if (inserindo) {
        DBEdtCNPJPessoa->SetEnabled(true);
        DBEdit1->SetEnabled(true);
    }
    DBDateEdit1->SetEnabled(inserindo);
    dbDataEmissao->SetEnabled(inserindo);
    // The pointers are borrowed from the form and the list is emptied after use, so a later lock
    // starts afresh.
    for (TSpeedButton* b : travadosWorkflow_) b->SetEnabled(true);
    travadosWorkflow_.clear();
    // These two buttons are set after the remembered ones, because b_baixar may be among them and
    // its state depends on the note and not on what it was before the lock.
    b_reabrir->SetEnabled(false);
    const std::string s = Situacao();
    // Situation "D" allows settling in all cases, "V" only when the note is not being inserted.
    b_baixar->SetEnabled(s == "D" || (s == "V" && !inserindo));
    ExibeChaveAcesso();
}

// Brings the screen in line with the company's way of settling and, under the workflow, with the
// latest request. It reads the note's key and the caption of b_conferir_nota, so both have to be
// current when it is called.
void TF_Nota_Entrada_Detalhe_Novo::verificaWorkflow() {
    // 1, 2
    if (FormaBaixarDivergencia() == 0) {
        // Without the workflow there is nothing to reopen: the button is hidden, btnProtocolo
        // moves from 646 to 510, and the settlement's own panel is shown. Returning here means no
        // lock is applied or lifted.
        b_reabrir->SetEnabled(false);
        b_reabrir->SetVisible(false);
        btnProtocolo->Left = 510;
        ReabrirDivergncias1->SetEnabled(false);
        Panel36->SetVisible(true);
        pnlWorkflow->SetVisible(false);
        return;
    }
    // 3
    btnProtocolo->Left = 646;
    b_reabrir->SetVisible(true);
    Panel36->SetVisible(false);
    pnlWorkflow->SetVisible(true);
    // Opened before the caption is tested, so the workflow panel shows the latest request even
    // when the lock is not examined.
    Reabre(qryWorkflow, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // 4
    if (b_conferir_nota->Caption() != "&Fechar Nota") {
        // The caption serves as state: with another text on the button the lock is neither set nor
        // lifted. Changing "&Fechar Nota" here requires the same change in b_EnviarAnaliseClick,
        // which assigns it.
        b_reabrir->SetEnabled(false);
        return;
    }
    // 5
    const std::string s = Tem(qryWorkflow) ? qryWorkflow->FieldByName("SITUACAO").AsString() : std::string();
    // These are the texts decoded by qryWorkflow, not the stored codes, so the two places must
    // agree. "Pendente" and "Vistado" lock; "Reprovado" or no request at all unlocks; "Aprovado"
    // does neither and leaves the controls as they are.
    if (s == "Pendente" || s == "Vistado")
        TravaWorkflow();
    else if (s != "Aprovado")
        DestravaWorkflow();
}

// ---- analysis -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(rtl::TObject*) {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Runs an update on the note's row directly in the database, outside the loaded dataset, which
    // is why both branches reload the note afterwards.
    auto atualiza = [&](const char* sql) {
        Consulta u;
        u.Linha(sql);
        u.ParamByName("ID_NOTA_ENTRADA").SetValue(chave);
        u.ExecSQL();
    };
    // The button's caption tells which way to go, so the texts compared here and those set in
    // pgcConferenciaChange have to be identical.
    if (b_EnviarAnalise->Caption() == "Enviar para Análise") {
        if (vcl::MessageDlg("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
            return;
        // In an UPDATE the right-hand sides see the row as it was, so a note in "D" ends with
        // SITUACAO_ANTERIOR "D" and SITUACAO "O".
        atualiza("update KORVA_MAT.NOTA_ENTRADA set SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O' "
                 "where sequencial_nota_entrada = :id_nota_entrada");
        b_EnviarAnalise->SetCaption("Desfazer Envio");
        // The reload comes first so that the two screen calls after it work on the note with its
        // new situation.
        recarregaNotaEntrada();
        habilitaNotaAnalise(false);
        ativaDesativaTela(false);
    } else {
        if (vcl::MessageDlg("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
            return;
        // Undoing is refused once a divergence of the note has left 'P', since the sending could
        // not be taken back without losing that resolution. The refusal comes before the update,
        // so the note keeps its situation.
        if (Existe("SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                   Numero(chave) + " AND SITUACAO <> 'P'"))
            Recusa("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de Desfazer o "
                   "Envio!",
                   vcl::mtError, nullptr);
        // Puts back the situation saved on sending, "D" in the example above, and empties the
        // saved one.
        atualiza("update KORVA_MAT.NOTA_ENTRADA set SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = '' "
                 "where sequencial_nota_entrada = :id_nota_entrada");
        b_EnviarAnalise->SetCaption("Enviar para Análise");
        recarregaNotaEntrada();
        habilitaNotaAnalise(true);
        ativaDesativaTela(true);
    }
    // Both directions end with the closing captions, which is also the state in which
    // verificaWorkflow examines the lock.
    b_conferir_nota->SetCaption("&Fechar Nota");
    FecharNota1->SetCaption("Fechar Nota");
}

// ---- the tab's sheets -----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::TabSheetConferenciaShow(rtl::TObject*) {
    // The two occurrence sheets make sense only with the console, so without it the user sees just
    // the note's own divergences.
    const bool console = UtilizaConsole() == 1;
    tbsDivergenciaCompra->SetTabVisible(console);
    tbsDivergenciaResolvida->SetTabVisible(console);
}

// Takes off the pending-only filter that the purchase-order sheet puts on Q_Compra, so that this
// sheet lists the divergences in each situation.
void TF_Nota_Entrada_Detalhe_Novo::tbsDivergenciaNotaShow(rtl::TObject*) { Q_Compra->SetFiltered(false); }

void TF_Nota_Entrada_Detalhe_Novo::tbsDivergenciaCompraShow(rtl::TObject*) {
    Q_Compra->SetFilter("Situacao = 'P' ");
    Q_Compra->SetFiltered(true);
    b_EnviarAnalise->SetEnabled(true);
}

// Loads a sheet's list when the user turns to it, so each visit reads the database again. Without
// the console nothing is reopened here, just the filter is removed.
void TF_Nota_Entrada_Detalhe_Novo::pgcConferenciaChange(rtl::TObject*) {
    Q_Compra->SetFiltered(false);
    if (UtilizaConsole() != 1) return;
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    vcl::TCustomTabSheet* aba = pgcConferencia->ActivePage();
    if (aba == tbsDivergenciaNota) {
        Reabre(Q_Compra, chave);
    } else if (aba == tbsDivergenciaCompra) {
        Reabre(Q_DivergenciaCompra, chave);
        // With no divergence in an open occurrence there is nothing to send, so the button follows
        // the list just opened.
        b_EnviarAnalise->SetEnabled(Tem(Q_DivergenciaCompra));
        b_EnviarAnalise->SetCaption(Nota().FieldByName("SITUACAO_NOTA").AsString() == "O" ? "Desfazer Envio"
                                                                                          : "Enviar para Análise");
    } else if (aba == tbsDivergenciaResolvida) {
        // The list is opened before the widths are measured, since they depend on the texts of its
        // rows.
        Reabre(Q_ItensOcorencias, chave);
        // The resolved divergences are read whole: each column as wide as
        // its longest text.
        for (int c = 0; c < view_ItensOcorrencias->Columns.Count(); ++c) {
            vcl::TColumn* coluna = view_ItensOcorrencias->Columns[c];
            std::vector<std::string> textos;
            for (int r = 0; r < view_ItensOcorrencias->RowCount(); ++r)
                textos.push_back(view_ItensOcorrencias->CellText(r, c));
            // The title is measured along with the cells, so a column whose cells are short, or a
            // list without rows, still has room for its heading.
            coluna->Width = vcl::GridBestFitWidth(view_ItensOcorrencias, coluna->Title.Caption(), textos);
        }
    }
}
