// The inbound note's financial distribution: its lines over commitments
// (or accounts) and cost objects with the balance still to distribute, the
// rights of the clerk, the apportionment tables, and the accounting data of
// the header's "Contábil" tab.
#include <algorithm>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Custo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace inbound_detalhe {

// Text of a subquery, without parentheses of its own: callers put it inside IN (...). USER is
// Oracle's name for the session's login, so the cost objects it yields depend on who is connected,
// not on a parameter.
const char* const kObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO FU"
    " WHERE FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER";

// The outer parentheses matter, because callers join this text to other conditions with AND and a
// bare OR would let rows past them. With alias "C" and company 5 it gives (C.CODIGO_EMPRESA = 5 OR
// C.CODIGO_EMPRESA IN (companies whose FILIAL row has CODIGO_EMPRESA_FILIAL = 5)), so an account
// may belong to the company itself or to the one it is a branch of.
std::string EmpresaOuMatriz(const char* alias, const rtl::Variant& empresa) {
    const std::string a(alias), e = Numero(empresa);
    return "(" + a + ".CODIGO_EMPRESA = " + e + " OR " + a +
           ".CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = " + e +
           "))";
}

// The parameter empresa is a finished SQL condition on the alias GC, not a company number. An
// empty material drops the material filter, so the accounts of all the note's items come back.
// Each item reaches its accounts through the family and group of its material.
std::string SqlContasDespesaEstoque(const std::string& nota, const std::string& material, const std::string& empresa) {
    return "SELECT GC.CONTA_DESPESA_ESTOQUE FROM KORVA_MAT.GRUPO_CONTA_CONTABIL GC, KORVA_MAT.MATERIAL MR,"
           " KORVA_MAT.ITEM_ENTRADA IR WHERE IR.SEQUENCIAL_NOTA_ENTRADA = " + nota +
           (material.empty() ? std::string() : " AND IR.CODIGO_MATERIAL = " + material) +
           " AND MR.CODIGO_MATERIAL = IR.CODIGO_MATERIAL AND GC.CODIGO_FAMILIA = MR.CODIGO_FAMILIA"
           " AND GC.CODIGO_GRUPO = MR.CODIGO_GRUPO AND " + empresa;
}

// Returns a fragment that starts with " AND ", or nothing, so it can be glued to the end of an
// existing WHERE clause in which alias names the account table. The matriz flag has an effect for
// kind 2 only, where it decides whether the matching accounts may also come from the head company.
std::string RestricaoReferenciadas(int referenciada, const rtl::Variant& nota, const rtl::Variant& empresa,
                                   const char* alias, bool matriz) {
    const std::string a(alias);
    // Kind 2 ties the account to the stock expense accounts of the materials on the note itself.
    // The empty material asks for the whole note rather than one item.
    if (referenciada == 2)
        return " AND " + a + ".CODIGO_CONTA_CONTABIL IN (" +
               SqlContasDespesaEstoque(Numero(nota), "",
                                       matriz ? EmpresaOuMatriz("GC", empresa) : "GC.CODIGO_EMPRESA = " + Numero(empresa)) +
               ")";
    // Kinds other than 1 and 2 add no restriction. Kind 1 looks at the notes listed as related to
    // this one and accepts the accounts their cost lines already use, matched by account number or
    // by account key.
    if (referenciada != 1) return "";
    // In the unified chart a line's commitment is the account's number.
    return " AND (" + a + ".CONTA IN (SELECT NC.CODIGO_EMPENHO FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS ND," +
           " KORVA_MAT.NOTA_ENTRADA_CUSTO NC WHERE ND.SEQUENCIAL_NOTA_ENTRADA = " + Numero(nota) +
           " AND NC.SEQUENCIAL_NOTA_ENTRADA = ND.NOTA_ENTRADA_RELACIONADA) OR " + a +
           ".CODIGO_CONTA_CONTABIL IN (SELECT NC.CODIGO_CONTA_CONTABIL FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS ND," +
           " KORVA_MAT.NOTA_ENTRADA_CUSTO NC WHERE ND.SEQUENCIAL_NOTA_ENTRADA = " + Numero(nota) +
           " AND NC.SEQUENCIAL_NOTA_ENTRADA = ND.NOTA_ENTRADA_RELACIONADA))";
}

// The column name is spliced into the statement, so it must be a literal column of FUNCIONARIO.
// NVL turns an unset right into 0, which leaves a null result with a single meaning: the connected
// user has no employee row. Callers can therefore tell "no right" from "no employee".
rtl::Variant PermissaoFuncionario(const char* coluna) {
    Consulta c;
    c.Linha(std::string("SELECT NVL(") + coluna + ", 0) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER");
    c.Open();
    return c.IsEmpty() ? rtl::Variant() : c.Fields(0).Value();
}

// Runs the text as it stands, without parameters, so callers must have turned their values into
// SQL literals first. The columns selected do not matter, only whether a row comes back.
bool Existe(const std::string& sql) {
    Consulta c;
    c.Linha(sql);
    c.Open();
    return !c.IsEmpty();
}

}  // namespace inbound_detalhe

namespace {

// The outer joins keep a line visible when its commitment, cost object or account is null; inner
// joins would drop it from the grid. CONTA comes from the account table and is no column of the
// cost line: it carries the account number the user sees, while the line stores
// CODIGO_CONTA_CONTABIL.
const char* const kLinhas[] = {
    "SELECT /*PRG #1754*/ C.ID_NOTA_ENTRADA_CUSTO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,",
    "       C.CODIGO_CONTA_CONTABIL, C.VALOR, C.ORIGEM, E.DESCRICAO DESCRICAO_EMPENHO,",
    "       O.DESCRICAO DESCRICAO_OBJETO_CUSTO, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CC.CONTA",
    "  FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C, KORVA_GER.EMPENHO E, KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL CC",
    " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND E.CODIGO_EMPENHO (+) = C.CODIGO_EMPENHO",
    "   AND O.CODIGO_OBJETO_CUSTO (+) = C.CODIGO_OBJETO_CUSTO",
    "   AND CC.CODIGO_CONTA_CONTABIL (+) = C.CODIGO_CONTA_CONTABIL",
    " ORDER BY C.ID_NOTA_ENTRADA_CUSTO"};

// The note's value is its total, or for an ICMS transfer of total 0 the
// ICMS it credits.
const char* const kTotal[] = {
    "SELECT /*PRG #1754*/ X.VALOR_DISTRIBUIDO, X.VALOR_NOTA - X.VALOR_DISTRIBUIDO A_DISTRIBUIR",
    "  FROM (SELECT (SELECT NVL(SUM(C.VALOR), 0) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C",
    "                 WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) VALOR_DISTRIBUIDO,",
    "               CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(CAT.NOTA_TRANSFERENCIA_ICMS, 0) = 1",
    "                    THEN (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T",
    "                           WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
    "                             AND T.CODIGO_TIPO_IMPOSTO = 1 AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 0) <> 2",
    "                             AND T.IMPOSTO_CREDITADO > 0)",
    "                    ELSE NVL(N.VALOR_TOTAL, 0) END VALOR_NOTA",
    "          FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CAT",
    "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "           AND CAT.SEQUENCIAL_CATEGORIA_ENTRADA (+) = N.SEQUENCIAL_CATEGORIA_ENTRADA) X"};

// The grid's heights (pixels) the group's height is computed from.
constexpr int kTituloGrade = 20, kLinhaGrade = 18, kLinhaGrupo = 18, kMinimoGrupo = 115;

// Shared by the add button and the apportionment button, which both refuse when
// PeriodoCustoFechado is true.
const char* const kDataCusto = "Data de Entrada menor que a Data do Sistema de Custo!!!";

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraCusto() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // The text is cleared before the lines are added, because adding alone would append to
    // whatever statement the query already holds.
    Q_DistribuicaoCusto->SQL().Clear();
    for (const char* l : kLinhas) Q_DistribuicaoCusto->SQL().Add(l);
    // The lines come from a join, so the dataset needs explicit statements that write to
    // NOTA_ENTRADA_CUSTO alone. The joined descriptions and CONTA appear in none of them.
    Upd_DistribuicaoCusto = Make<db::TUpdateSQL>(this, "Upd_DistribuicaoCusto");
    // OLD_ binds the key as it was before the edit. The note key and ORIGEM are left out of the
    // SET list, so modifying a line can neither move it to another note nor change its origin.
    Upd_DistribuicaoCusto->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"
        " CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR"
        " WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO");
    Upd_DistribuicaoCusto->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (:ID_NOTA_ENTRADA_CUSTO,"
        " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)");
    Upd_DistribuicaoCusto->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO");
    // With cached updates a Post only changes the dataset's memory. The database sees the line
    // once the updates are applied, through the statements of the update object set next.
    Q_DistribuicaoCusto->SetCachedUpdates(true);
    Q_DistribuicaoCusto->SetUpdateObject(Upd_DistribuicaoCusto);
    Q_DistribuicaoCusto->AfterOpen = rtl::Bind(this, &Self::Q_DistribuicaoCustoAfterOpen);
    Q_DistribuicaoCusto->AfterInsert = rtl::Bind(this, &Self::Q_DistribuicaoCustoAfterInsert);
    Q_DistribuicaoCusto->BeforePost = rtl::Bind(this, &Self::Q_DistribuicaoCustoBeforePost);
    Q_DistribuicaoCusto->AfterScroll = rtl::Bind(this, &Self::Q_DistribuicaoCustoAfterScroll);
    Q_Total_Custo->SQL().Clear();
    for (const char* l : kTotal) Q_Total_Custo->SQL().Add(l);
    Q_Total_Custo->AfterOpen = rtl::Bind(this, &Self::Q_Total_CustoAfterOpen);
    // Finds the current line only if some item of the same note has a cost object entry with the
    // same commitment. b_ModificaCustoClick reads a hit as "this line comes from the items".
    Q_validaAlteracaoDistribuicao->SQL().Clear();
    for (const char* l : {"SELECT /*PRG #1754*/ C.ID_NOTA_ENTRADA_CUSTO FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C",
                          " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                          "   AND C.CODIGO_EMPENHO = :CODIGO_EMPENHO",
                          "   AND EXISTS (SELECT 1 FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA OI",
                          "                WHERE OI.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
                          "                  AND OI.CODIGO_EMPENHO = C.CODIGO_EMPENHO)"})
        Q_validaAlteracaoDistribuicao->SQL().Add(l);
    // The packaged function returns the kind that RestricaoReferenciadas takes as its first
    // argument: 1 and 2 add a restriction, other values none.
    Q_VerificaNotasReferenciadas->SQL().Clear();
    Q_VerificaNotasReferenciadas->SQL().Add(
        "SELECT /*PRG #1754*/ korva_mat.pkg_nota_entrada.verificanotareferenciada(:sequencial_nota_entrada) referenciada"
        " FROM DUAL");
    DS_DistribuicaoCusto = Make<db::TDataSource>(this, "DS_DistribuicaoCusto");
    DS_DistribuicaoCusto->SetDataSet(Q_DistribuicaoCusto);
    DS_Total_Custo = Make<db::TDataSource>(this, "DS_Total_Custo");
    DS_Total_Custo->SetDataSet(Q_Total_Custo);

    // the group's bars
    Edit2 = Make<TEdit>(this, pnDistribuicaoFinanceiraTopo, "Edit2").Bounds(100, 4, 60, 21);
    Make<TLabel>(this, pnDistribuicaoFinanceiraTopo, "lblTabela").Caption("Tabela").Pos(60, 8);
    SpeedButton2 = Make<TSpeedButton>(this, pnDistribuicaoFinanceiraTopo, "SpeedButton2").Caption("...")
                       .Hint("Pesquisa (F3)").Bounds(162, 4, 22, 21);
    Label39 = Make<TLabel>(this, pnDistribuicaoFinanceiraTopo, "Label39").Caption("").Pos(190, 8);
    SpeedButton3 = Make<TSpeedButton>(this, pnDistribuicaoFinanceiraTopo, "SpeedButton3").Caption("Aplicar")
                       .Bounds(420, 3, 70, 24);
    pnTotaisCusto = Make<TPanel>(this, pnlGradeCusto, "pnTotaisCusto").Align(alBottom).Height(24);
    // Places a caption at x and its figure 80 pixels to the right: for x = 200 the caption starts
    // at 200 and the figure covers 280 to 380. It returns the figure so that the caller can keep
    // it in a field.
    auto total = [&](const char* nome, const char* titulo, db::TDataSource* ds, const char* campo, int x) {
        Make<TLabel>(this, pnTotaisCusto, std::string("lbl") + nome).Caption(titulo).Pos(x, 4);
        TDBText* t = Make<TDBText>(this, pnTotaisCusto, nome).Bounds(x + 80, 4, 100, 17);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    // This figure is bound to the note header, while the next two come from the balance query and
    // change only when that query is reopened.
    DBTextValorNota = total("DBTextValorNota", "Valor Nota", FonteDaNota(Owner()), "VALOR_TOTAL", 4);
    DBTextDistribuido = total("DBTextDistribuido", "Distribuído", DS_Total_Custo, "VALOR_DISTRIBUIDO", 200);
    DBTextADistribuir = total("DBTextADistribuir", "A Distribuir", DS_Total_Custo, "A_DISTRIBUIR", 400);
    grd_Custo->SetDataSource(DS_DistribuicaoCusto);
    // The order of the columns is relied on by index: column 6 carries the footer sum, and
    // LayoutDistribuicao renames column 1 and hides columns 4 and 5. Adding or moving a column
    // means adjusting those indexes too.
    Colunas(grd_Custo, {{"Cód.", "CODIGO_EMPENHO", 60}, {"Empenho", "DESCRICAO_EMPENHO", 220},
                        {"Cód.", "CODIGO_OBJETO_CUSTO", 60}, {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO", 200},
                        {"Cód.", "CONTA", 80}, {"Conta Contábil", "DESCRICAO_CONTA_CONTABIL", 200},
                        {"Valor", "VALOR", 100}});
    grd_Custo->FooterRowCount = 1;
    grd_Custo->Columns[6]->Footer.ValueType = vcl::fvtSum;
    grd_Custo->Columns[6]->Footer.DisplayFormat = ",0.00";
    PopupMenuCusto = Make<TPopupMenu>(this, "PopupMenuCusto");
    MenuItem2 = Make<TMenuItem>(this, PopupMenuCusto, "MenuItem2").Caption("Adiciona").ShortCut("Ins");
    MenuItem4 = Make<TMenuItem>(this, PopupMenuCusto, "MenuItem4").Caption("Modifica").ShortCut("Enter");
    MenuItem5 = Make<TMenuItem>(this, PopupMenuCusto, "MenuItem5").Caption("Exclui").ShortCut("Ctrl+Del");
    grd_Custo->PopupMenu = PopupMenuCusto;
    b_AdicionaCusto->OnClick = rtl::Bind(this, &Self::b_AdicionaCustoClick);
    b_ModificaCusto->OnClick = rtl::Bind(this, &Self::b_ModificaCustoClick);
    b_ExcluiCusto->OnClick = rtl::Bind(this, &Self::b_ExcluiCustoClick);
    // Double click and menu items go through the buttons, so there is one path per action. The
    // button handlers test Enabled themselves, which makes a disabled button refuse on these
    // routes as well.
    grd_Custo->OnDblClick = [this](rtl::TObject*) { b_ModificaCusto->Click(); };
    MenuItem2->OnClick = [this](rtl::TObject*) { b_AdicionaCusto->Click(); };
    MenuItem4->OnClick = [this](rtl::TObject*) { b_ModificaCusto->Click(); };
    MenuItem5->OnClick = [this](rtl::TObject*) { b_ExcluiCusto->Click(); };
    Edit2->OnExit = rtl::Bind(this, &Self::Edit2Exit);
    // F3 is the keyboard route to the search button and does nothing while that button is
    // disabled.
    Edit2->OnKeyDown = [this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
        if (k == vcl::VK_F3 && SpeedButton2->Enabled()) SpeedButton2->Click();
    };
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    SpeedButton3->OnClick = rtl::Bind(this, &Self::SpeedButton3Click);

    // the header's "Contábil" tab
    auto campo = [&](const char* nome, const char* titulo, const char* dado, int x) {
        // The label is named "lbl_" plus the name of the edit, which is how the lookup of
        // lbl_DBEdit23 below finds it.
        Make<TLabel>(this, PnlOBjCustoEmpenho, std::string("lbl_") + nome).Caption(titulo).Pos(x, 2);
        TDBEdit* e = Make<TDBEdit>(this, PnlOBjCustoEmpenho, nome).Bounds(x, 17, 70, 21);
        e->SetDataSource(FonteDaNota(Owner()));
        e->SetDataField(dado);
        return e;
    };
    DBEdit23 = campo("DBEdit23", "Empenho", "CODIGO_EMPENHO", 4);
    // Kept in a field because LayoutDistribuicao changes this caption with the accounting mode.
    lbl_DBEdit23 = Find<TLabel>("lbl_DBEdit23");
    b_empenho = Make<TSpeedButton>(this, PnlOBjCustoEmpenho, "b_empenho").Caption("...").Bounds(76, 17, 22, 21);
    DBText24 = Make<TDBText>(this, PnlOBjCustoEmpenho, "DBText24").Bounds(102, 20, 200, 17);
    DBEdit24 = campo("DBEdit24", "Objeto Custo", "CODIGO_OBJETO_CUSTO", 310);
    b_objeto_custo = Make<TSpeedButton>(this, PnlOBjCustoEmpenho, "b_objeto_custo").Caption("...")
                         .Bounds(382, 17, 22, 21);
    DBText25 = Make<TDBText>(this, PnlOBjCustoEmpenho, "DBText25").Bounds(408, 20, 200, 17);
    // The descriptions are fields of the note header. The exit handlers of the two edits fill
    // them, so these texts need no lookup of their own.
    for (auto [t, f] : {std::pair{DBText24, "DESCRICAO_EMPENHO"}, std::pair{DBText25, "DESCRICAO_OBJETO_CUSTO"}}) {
        t->SetDataSource(FonteDaNota(Owner()));
        t->SetDataField(f);
    }
    DBEdit23->OnExit = rtl::Bind(this, &Self::DBEdit23Exit);
    DBEdit24->OnExit = rtl::Bind(this, &Self::DBEdit24Exit);
    b_empenho->OnClick = rtl::Bind(this, &Self::b_empenhoClick);
    b_objeto_custo->OnClick = rtl::Bind(this, &Self::b_objeto_custoClick);
    DBEdit23->OnKeyDown = [this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
        if (k == vcl::VK_F3 && b_empenho->Enabled()) b_empenho->Click();
    };
    DBEdit24->OnKeyDown = [this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
        if (k == vcl::VK_F3 && b_objeto_custo->Enabled()) b_objeto_custo->Click();
    };

    // One dialog instance serves add, modify and delete. It must exist before a line is posted,
    // because the BeforePost handler reads its accounting mode and account query and sends the
    // focus to its edits.
    F_Nota_Entrada_Detalhe_Custo_Novo = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Custo_Novo>(this, this);
}

// ---- balance and grid -----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ReabreTotalCusto() {
    // The balance is summed by the database from the stored lines, so it has to be queried again
    // after a change. Lines still waiting in the update cache do not count in it.
    Reabre(Q_Total_Custo, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

double TF_Nota_Entrada_Detalhe_Novo::ADistribuir() const {
    // A closed or empty balance query also gives 0, the same answer as a fully distributed note.
    // For a note of 1000.00 with stored lines of 600.00 and 250.00 the result is 150.00.
    return Q_Total_Custo->Active() && !Q_Total_Custo->IsEmpty() ? Num(*Q_Total_Custo, "A_DISTRIBUIR") : 0;
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Total_CustoAfterOpen(db::TDataSet&) {
    // This handler runs on every reopening, so each call of ReabreTotalCusto also decides anew
    // which instalment controls are enabled.
    FormataCampo(Q_Total_Custo, "VALOR_DISTRIBUIDO", ",0.00");
    FormataCampo(Q_Total_Custo, "A_DISTRIBUIR", ",0.00");
    // The instalments wait for a fully distributed note, from the cost
    // system's date on.
    db::TQuery& n = Nota();
    const rtl::Variant dataCusto = U_KORVA::RetornaConfiguracao("DATA_SISTEMA_CUSTO_NE");
    // Without a configured date or an entry date, or with an entry on an earlier day than the
    // configured one, the instalment controls stay as they are. Trunc removes the time of day, so
    // an entry on the configured day itself goes on to the balance test.
    if (dataCusto.IsNullOrEmpty() || n.FieldByName("DATA_ENTRADA").IsNull() ||
        rtl::Trunc(dataCusto.AsDateTime()) > rtl::Trunc(n.FieldByName("DATA_ENTRADA").AsDateTime()))
        return;
    // True when v_credito_icms_ativo_permanente is 0. In the branches below it decides whether the
    // instalment controls are switched on at all.
    const bool icmsAtivo = v_credito_icms_ativo_permanente == 0;
    // Compared in cents rather than as a raw double. A negative balance blocks the instalments
    // just like a positive one, so -0.50 counts as not fully distributed.
    if (Centavos(ADistribuir()) != 0) {
        HabilitaTitulos(false);
    } else if (Situacao() != "F" && vObrigatorioTituloPagar != 2) {
        HabilitaTitulos(icmsAtivo);
    } else {
        // The order matters: everything is switched off first, then the due date change alone
        // comes back, and LimitaBotoesTitulos has the last word. Calling HabilitaTitulos(false)
        // later would undo the exception.
        HabilitaTitulos(false);
        b_modifica_vencimento->SetEnabled(icmsAtivo);
        Modifica2->SetEnabled(icmsAtivo);
        LimitaBotoesTitulos();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterOpen(db::TDataSet&) {
    FormataCampo(Q_DistribuicaoCusto, "VALOR", ",0.00");
    // Starting height for a note without lines: half of the tab sheet.
    int altura = TabSheetCusto->Height / 2;
    const int linhas = Q_DistribuicaoCusto->RecordCount();
    // With lines the group shrinks to its content, counting at most 10 rows; beyond that the grid
    // scrolls. Three lines need 20 + 24 + 18 + 54 - 2 = 114 pixels plus the height of the top bar,
    // and the minimum of 115 is applied last.
    if (linhas > 0)
        altura = kTituloGrade + pnDistribuicaoFinanceiraTopo->Height + pnTotaisCusto->Height + kLinhaGrupo +
                 std::min(linhas, 10) * kLinhaGrade - 2;
    GrCusto->Height = std::max(altura, kMinimoGrupo);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterScroll(db::TDataSet&) {
    // On a note with status F neither the balance nor the delete controls are touched by moving
    // through the lines.
    if (Situacao() == "F") return;
    ReabreTotalCusto();
    // Lines of origin A cannot be deleted by hand. Any other origin counts as manual, a null one
    // included, and so does an empty grid, where the delete handler itself stops for lack of a
    // line.
    const bool manual = Q_DistribuicaoCusto->IsEmpty() || Q_DistribuicaoCusto->FieldByName("ORIGEM").AsString() != "A";
    b_ExcluiCusto->SetEnabled(manual);
    MenuItem5->SetEnabled(manual);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterInsert(db::TDataSet& d) {
    // The key is drawn from the sequence on insert rather than by the database on saving, so the
    // cached line has an identity that a later UPDATE or DELETE can address.
    d.FieldByName("ID_NOTA_ENTRADA_CUSTO").SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO"));
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Origin M marks the line as entered by hand, which keeps it open to modification and
    // deletion; the handlers treat origin A as locked.
    d.FieldByName("ORIGEM").SetAsString("M");
    // The balance is read afresh before it is proposed as the value of the new line. With 850.00
    // of 1000.00 already stored, the line starts at 150.00 and the user may change it.
    ReabreTotalCusto();
    d.FieldByName("VALOR").SetValue(ADistribuir());
}

// ---- add, modify, delete --------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Novo::PeriodoCustoFechado() {
    const rtl::Variant dataCusto = U_KORVA::RetornaConfiguracao("DATA_SISTEMA_CUSTO_NE");
    db::TField& entrada = Nota().FieldByName("DATA_ENTRADA");
    // True when the note entered on an earlier day than the one configured for the cost system. If
    // either date is missing the period counts as open. Entry on the configured day is open at any
    // hour, since both sides are cut to whole days.
    return !dataCusto.IsNullOrEmpty() && !entrada.IsNull() &&
           rtl::Trunc(dataCusto.AsDateTime()) > rtl::Trunc(entrada.AsDateTime());
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick(rtl::TObject*) {
    if (!b_AdicionaCusto->Enabled()) return;
    // No return follows the Recusa calls in these handlers, so the refusals stop the action only
    // because Recusa leaves by exception. Code placed after one may assume that the check passed.
    if (PeriodoCustoFechado()) Recusa(kDataCusto, vcl::mtWarning, nullptr);
    // The header is saved first so that the balance, which is computed in the database, sees the
    // value just typed. Saving may end the edit state, so it is restored for the user to go on
    // typing.
    if (NotaEditando()) {
        Grava();
        if (!NotaEditando()) Nota().Edit();
    }
    ReabreTotalCusto();
    // A balance of 0 alone is no reason to refuse, because a note worth 0 without any line has it
    // too. Something must already be distributed: 500.00 of 500.00 is refused, 0 of 0 is let
    // through.
    if (Centavos(ADistribuir()) == 0 && Centavos(Num(*Q_Total_Custo, "VALOR_DISTRIBUIDO")) > 0)
        Recusa("Não há mais Saldo a ser Distribuído!!!", vcl::mtWarning, nullptr);
    // The dialog inserts into this dataset, so it is first loaded again for the current note.
    Reabre(Q_DistribuicaoCusto, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    F_Nota_Entrada_Detalhe_Custo_Novo->NovoRegistro(Q_DistribuicaoCusto);
    ReabreTotalCusto();
}

// The approval right is asked of every title of the note: which title the
// titles grid shows must not decide it. A plant that never set the approval
// workflow (null) has none.
bool TF_Nota_Entrada_Detalhe_Novo::TemTituloAprovado() {
    // The configuration is tested first, so plants without the workflow are spared the query. NVL
    // on ORIGEM keeps titles without an origin in the search; a plain comparison with null would
    // silently drop them.
    return NumV(U_KORVA::RetornaConfiguracao("APROVACAO_PAGAMENTO")) == 1 &&
           Existe("SELECT 1 FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                  Numero(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()) +
                  " AND SITUACAO_APROVACAO IN ('A', 'V') AND NVL(ORIGEM, ' ') <> 'P'");
}

void TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick(rtl::TObject*) {
    if (!Tem(Q_DistribuicaoCusto)) return;
    db::TQuery& n = Nota();
    // 1
    Reabre(Q_validaAlteracaoDistribuicao,
           {{"SEQUENCIAL_NOTA_ENTRADA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
            {"CODIGO_EMPENHO", Q_DistribuicaoCusto->FieldByName("CODIGO_EMPENHO").Value()}});
    // A hit means that an item carries this commitment, and the line has to be changed there. A
    // line without a commitment never matches, since in SQL nothing equals null.
    if (Tem(Q_validaAlteracaoDistribuicao))
        Recusa("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item. "
               "Por favor, altere a distribuição pelo item !",
               vcl::mtInformation, nullptr);
    // 2
    if (Q_DistribuicaoCusto->FieldByName("ORIGEM").AsString() == "A")
        Recusa("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item.\n"
               "Caso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do Material!",
               vcl::mtInformation, nullptr);
    // 3
    if (!b_ModificaCusto->Enabled()) return;
    U_Nota_Entrada_Flags::vNotaGeradaImportacao = false;
    if (NumV(PermissaoFuncionario("PERMITE_EXCLUIR_DISTRIB_FIN")) == 0)
        Recusa("Usuário não possui permissão para alterar a Distribuição Financeira !", vcl::mtInformation, nullptr);
    // Approved or checked titles ask for a second right on top of the general one. It is read only
    // when such a title exists.
    if (TemTituloAprovado()) {
        const rtl::Variant altera = PermissaoFuncionario("ALTERAR_DISTRIBUICAO");
        if (!altera.IsNull() && NumV(altera) == 0)
            Recusa("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou "
                   "Vistados !",
                   vcl::mtInformation, nullptr);
    }
    // 4, 5: a failing save shows its message and keeps the header's typing;
    // the dialog waits for a saved header.
    if (NotaEditando() && Situacao() != "F") {
        // Saving is guarded here because the dialog must not open on a header that failed to save.
        try {
            Grava();
        } catch (const rtl::EAbort&) {
            // EAbort is by VCL convention the silent exception, so it is passed on without the
            // message box that other failures get.
            throw;
        } catch (const std::exception& e) {
            vcl::Application->MessageBox(e.what(), "Atenção", vcl::MB_ICONWARNING);
            // Back to the edit state, so the user can correct the header and try again without
            // opening it by hand.
            if (!NotaEditando()) n.Edit();
            return;
        }
        if (!NotaEditando()) n.Edit();
    }
    F_Nota_Entrada_Detalhe_Custo_Novo->vchecaFormShow = false;
    F_Nota_Entrada_Detalhe_Custo_Novo->AlteraRegistro(Q_DistribuicaoCusto);
    // The dialog may have changed the value of the line, so the balance and the instalment
    // controls that depend on it are refreshed.
    ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick(rtl::TObject*) {
    // The Enabled test counts for the menu and its shortcut too. AfterScroll disables the button
    // on lines of origin A, so this is where their deletion is stopped.
    if (!b_ExcluiCusto->Enabled() || !Tem(Q_DistribuicaoCusto)) return;
    if (NumV(PermissaoFuncionario("PERMITE_EXCLUIR_DISTRIB_FIN")) == 0)
        Recusa("Usuário não possui permissão para excluir a Distribuição Financeira !", vcl::mtInformation, nullptr);
    // The same second right as for modifying, with its own message.
    if (TemTituloAprovado()) {
        const rtl::Variant altera = PermissaoFuncionario("ALTERAR_DISTRIBUICAO");
        if (!altera.IsNull() && NumV(altera) == 0)
            Recusa("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou "
                   "Vistados !",
                   vcl::mtInformation, nullptr);
    }
    F_Nota_Entrada_Detalhe_Custo_Novo->ExcluiRegistro(Q_DistribuicaoCusto);
    ReabreTotalCusto();
}

// ---- a line's checks before it is stored ------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoBeforePost(db::TDataSet& d) {
    // The checks run on every post of a line, whichever action started it. The order runs from the
    // pair of codes to the single commitment, then the typed account, and last the rules of the
    // unified chart.
    TF_Nota_Entrada_Detalhe_Custo_Novo* dlg = F_Nota_Entrada_Detalhe_Custo_Novo;
    db::TQuery& n = Nota();
    const rtl::Variant empresa = n.FieldByName("CODIGO_EMPRESA").Value();
    const rtl::Variant notaChave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // The accounting mode is taken from the dialog here, while the header handlers use the form's
    // own field of the same name. The two must agree, or a line would be judged by other rules
    // than the screen shows.
    const bool unificado = dlg->plano_contas_unificado == 1;
    // Without a row from the query the kind is 0, and RestricaoReferenciadas then adds nothing to
    // the last check.
    const int referenciada = Tem(Q_VerificaNotasReferenciadas) ? int(Num(*Q_VerificaNotasReferenciadas, "REFERENCIADA")) : 0;
    const std::string empenho = Numero(d.FieldByName("CODIGO_EMPENHO").Value());
    const std::string objeto = Numero(d.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    // 1
    if (!d.FieldByName("CODIGO_EMPENHO").IsNull() && !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull()) {
        // With separate charts the company, commitment and cost object must be registered together
        // in EMPENHO_CONTA. In the unified chart no such combination is asked for; the cost object
        // only has to be active. Both modes also require it to be assigned to the connected user.
        if (!unificado) {
            if (!Existe(std::string("SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPRESA = ") +
                        Numero(empresa) + " AND EC.CODIGO_EMPENHO = " + empenho + " AND EC.CODIGO_OBJETO_CUSTO = " +
                        objeto + " AND EC.CODIGO_OBJETO_CUSTO IN (" + kObjetosDoUsuario + ")"))
                Recusa("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", vcl::mtWarning,
                       dlg->DBEdit1);
        } else if (!Existe(std::string("SELECT 1 FROM KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = ") + objeto +
                           " AND O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (" + kObjetosDoUsuario + ")")) {
            Recusa("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!", vcl::mtWarning,
                   dlg->DBEdit1);
        }
    }
    // 2
    if (!d.FieldByName("CODIGO_EMPENHO").IsNull() &&
        !Existe("SELECT 1 FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G WHERE E.CODIGO_EMPENHO = " + empenho +
                " AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"))
        Recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
               vcl::mtError, nullptr);
    // 3
    if (!d.FieldByName("CONTA").IsNull()) {
        // Translates the account number the user typed into the key the line stores. The number is
        // looked up within the company or its head company, and the second column tells whether
        // the account has subaccounts.
        Consulta c;
        c.Linha("SELECT C.CODIGO_CONTA_CONTABIL, KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL)")
            .Linha("  FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND " + EmpresaOuMatriz("C", empresa));
        c.ParamByName("CONTA").SetValue(d.FieldByName("CONTA").Value());
        c.Open();
        if (c.IsEmpty()) Recusa("Conta Contábil inválida !", vcl::mtError, dlg->DBEdit3);
        // Only accounts of the lowest level may receive values, so an account with children is
        // refused.
        if (c.Fields(1).AsInteger() != 0) Recusa("Conta Contábil não é do último nível !", vcl::mtError, dlg->DBEdit3);
        // Written only after both refusals, so a rejected number leaves the stored key unchanged.
        d.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.Fields(0).Value());
    }
    // 4
    if (!unificado) return;
    // Must come before the reads below: it loads the dialog's account query for the commitment of
    // this line, and without it they would judge the account of an earlier one.
    dlg->verifica_conta_contabil(Num(d, "CODIGO_EMPENHO"));
    db::TQuery* conta = dlg->Q_ContaContabil;
    const bool temConta = !conta->IsEmpty();
    // An account that has its own list of cost objects accepts only active ones from that list.
    if (temConta && Num(*conta, "POSSUI_OBJETO_CUSTO") >= 1 &&
        !Existe("SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_GER.OBJETO_CUSTO O"
                " WHERE X.CODIGO_CONTA_CONTABIL = " + Numero(conta->FieldByName("CODIGO_CONTA_CONTABIL").Value()) +
                " AND X.CODIGO_OBJETO_CUSTO = " + objeto +
                " AND O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1"))
        Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", vcl::mtError,
               nullptr);
    // The opposite case: an account that takes no cost centre refuses a line with a cost object.
    // The message can quote CODIGO_EMPENHO as the account number because in this mode they are the
    // same.
    if (temConta && Num(*conta, "POSSUI_CENTRO_CUSTO") != 1 && !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull())
        Recusa("Objeto de Custo não Permitido! A Conta Contábil " + d.FieldByName("CODIGO_EMPENHO").AsString() +
                   " não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !",
               vcl::mtError, nullptr);
    // The commitment must be active, enabled for finance, and have a lowest level account of the
    // same number in the company or its head company. For referenced notes the appended
    // restriction narrows this further to the accounts allowed by the kind.
    if (!d.FieldByName("CODIGO_EMPENHO").IsNull() &&
        !Existe("SELECT 1 FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C WHERE E.CODIGO_EMPENHO = " + empenho +
                " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND C.CONTA = E.CODIGO_EMPENHO AND " +
                EmpresaOuMatriz("C", empresa) +
                " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0" +
                RestricaoReferenciadas(referenciada, notaChave, empresa, "C")))
        Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
               "configurá-la no cadastro de Plano de Contas! ",
               vcl::mtError, nullptr);
}

// ---- apportionment table ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click(rtl::TObject*) {
    FocaPrimeiro({Edit2});
    const rtl::Variant id = PesquisaGlobal5()->Open(
        "SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM KORVA_GER.TABELA_RATEIO", 1, 2, 1,
        pgWordSearch);
    // A cancelled search leaves the table already typed as it was.
    if (id.IsNullOrEmpty()) return;
    Edit2->SetText(id.AsString());
    // Setting the text does not fire OnExit, so the handler is called directly to bring the
    // description beside it up to date.
    Edit2Exit(Edit2);
}

void TF_Nota_Entrada_Detalhe_Novo::Edit2Exit(rtl::TObject*) {
    const std::string texto = rtl::Trim(Edit2->Text());
    rtl::Variant descricao;
    // An empty box skips the lookup. An empty or unknown table number both end with an empty
    // caption, so no name of an earlier table stays on screen.
    if (!texto.empty())
        descricao = U_KORVA::RetornaCampo("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "",
                                          rtl::Variant(NumV(rtl::Variant(texto))));
    Label39->SetCaption(descricao.IsNullOrEmpty() ? std::string() : descricao.AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click(rtl::TObject*) {
    if (PeriodoCustoFechado()) Recusa(kDataCusto, vcl::mtWarning, nullptr);
    // The procedure called below works in the database by the key of the note, so header changes
    // still being typed must be stored first.
    if (NotaEditando()) {
        Grava();
        if (!NotaEditando()) Nota().Edit();
    }
    const std::string texto = rtl::Trim(Edit2->Text());
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // An empty box skips the question, and refusing it skips the procedure; the lines are loaded
    // again in either case.
    if (!texto.empty() &&
        vcl::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label39->Caption() + "?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes) {
        // The block commits by itself. That makes the generated lines permanent at once, together
        // with anything else pending in the same database session, so they cannot be taken back by
        // cancelling the note.
        Consulta b;
        b.Linha("begin")
            .Linha("  korva_ger.pkg_tabela_rateio_item.incluir_nota_entrada_custo(:p_id_tabela_rateio, "
                   ":p_sequencial_nota_entrada);")
            .Linha("  commit;")
            .Linha("end;");
        b.ParamByName("P_ID_TABELA_RATEIO").SetValue(NumV(rtl::Variant(texto)));
        b.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
        b.ExecSQL();
    }
    // The procedure inserts its rows on the server, behind the dataset, and only a reload brings
    // them into the grid.
    Reabre(Q_DistribuicaoCusto, chave);
}

// ---- the header's accounting data -------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit(rtl::TObject*) {
    // The handler writes to the header, which is possible only in the edit state; leaving the box
    // while merely viewing does nothing.
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    const rtl::Variant codigo = n.FieldByName("CODIGO_EMPENHO").Value();
    const rtl::Variant descricao =
        codigo.IsNullOrEmpty() ? rtl::Variant()
                               : U_KORVA::RetornaCampo("KORVA_GER.Empenho", "Descricao", "Codigo_Empenho", "", codigo);
    // Written before the checks, so a commitment refused below still shows its name beside the
    // code. A missing description is stored as empty text rather than null.
    n.FieldByName("DESCRICAO_EMPENHO").SetValue(descricao.IsNullOrEmpty() ? rtl::Variant(std::string()) : descricao);
    if (codigo.IsNullOrEmpty()) return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado) verifica_conta_contabil(NumV(codigo));
    Consulta e;
    e.Linha("SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E");
    e.ParamByName("E").SetValue(codigo);
    e.Open();
    if (e.IsEmpty()) return;
    // NVL makes an unset flag count as 0, so a commitment that was never activated is refused like
    // a deactivated one. The wording follows the accounting mode, because the unified chart calls
    // the commitment an account.
    if (e.Fields(0).AsInteger() == 0)
        Recusa(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", vcl::mtWarning, DBEdit23);
    if (e.Fields(1).AsInteger() == 0)
        Recusa(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
               vcl::mtWarning, DBEdit23);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit(rtl::TObject*) {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    const rtl::Variant codigo = n.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    // Clearing the code is allowed and clears the description with it, without any check.
    if (codigo.IsNullOrEmpty()) {
        n.FieldByName("DESCRICAO_OBJETO_CUSTO").SetAsString("");
        return;
    }
    Consulta o;
    o.Linha("SELECT DESCRICAO, NVL(ATIVO, 0) FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O");
    o.ParamByName("O").SetValue(codigo);
    o.Open();
    n.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(o.IsEmpty() ? rtl::Variant(std::string()) : o.Fields(0).Value());
    // Unlike a commitment, a cost object that is not found is refused with the same message as an
    // inactive one. The IsEmpty test comes first so that the flag is not read from a missing row.
    if (o.IsEmpty() || o.Fields(1).AsInteger() == 0) Recusa("Objeto de Custo não esta Ativo!!", vcl::mtWarning, DBEdit24);
}

void TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit23});
    // Offers only what DBEdit23Exit would accept: active commitments enabled for finance.
    std::string sql = "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KORVA_GER.EMPENHO E"
                      " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
    // In the unified chart the list is cut to commitments with a lowest level account of the
    // company or its head company, in line with the last check made before a line is posted.
    if (plano_contas_unificado == 1)
        sql += " AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO AND " +
               EmpresaOuMatriz("C", Nota().FieldByName("CODIGO_EMPRESA").Value()) +
               " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)";
    const rtl::Variant codigo = PesquisaGlobal(sql + " ORDER BY E.DESCRICAO", 2, false);
    if (codigo.IsNullOrEmpty()) return;
    // Needed before the field is set, and also for the call of DBEdit23Exit, which returns at once
    // when the note is not being edited.
    if (!NotaEditando()) Nota().Edit();
    Nota().FieldByName("CODIGO_EMPENHO").SetValue(codigo);
    DBEdit23Exit(DBEdit23);
}

void TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit24});
    db::TQuery& n = Nota();
    std::string sql = "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO O"
                      " WHERE O.ATIVO = 1";
    if (plano_contas_unificado == 1) {
        // Loads the account query for the header's current commitment, so the narrowing below
        // follows that account. With no account found, every active cost object is offered.
        verifica_conta_contabil(Num(n, "CODIGO_EMPENHO"));
        if (!Q_ContaContabil->IsEmpty() && Num(*Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > 1)
            sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                   " WHERE X.CODIGO_CONTA_CONTABIL = " +
                   Numero(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL").Value()) + ")";
    }
    const rtl::Variant codigo = PesquisaGlobal(sql + " ORDER BY O.DESCRICAO", 2, false);
    if (codigo.IsNullOrEmpty()) return;
    if (!NotaEditando()) n.Edit();
    n.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(codigo);
    // Setting the field from code does not fire OnExit; the direct call fills in the description
    // and checks the chosen cost object.
    DBEdit24Exit(DBEdit24);
}

// The two accounting modes: the unified chart names the commitment an
// account and hides the separate account columns.
void TF_Nota_Entrada_Detalhe_Novo::LayoutDistribuicao() {
    const bool unificado = plano_contas_unificado == 1;
    // Guards the highest index used below, 5, which exists only when there are at least 6 columns,
    // so the method can also run before the grid has been given its columns.
    if (grd_Custo->Columns.Count() >= 6) {
        grd_Custo->Columns[1]->Title.SetCaption(unificado ? "Conta Contábil" : "Empenho");
        grd_Custo->Columns[4]->Visible = !unificado;
        grd_Custo->Columns[5]->Visible = !unificado;
    }
    lbl_DBEdit23->SetCaption(unificado ? "Conta Contábil" : "Empenho");
}
