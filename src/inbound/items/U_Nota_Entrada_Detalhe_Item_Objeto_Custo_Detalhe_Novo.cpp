/*
 * Edits one line that assigns part of an invoice item's value to an account, an asset, a cost
 * object or a service order. The line and its totals live in datasets of the item form, and the
 * dialog binds its controls to them. A lookup button writes the chosen code to the line and calls
 * the exit handler of its field, so picked and typed codes pass the same check before a
 * description is filled in. The account check leaves Q_ContaContabil open, and the cost object
 * statements read it, so it has to run before them. Showing the dialog sets layout, locks and the
 * account plan mode that these statements depend on.
 */
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/CamposFormulario.h"
#include "foundation/ContaContabil.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Custo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;
using vcl::Make;

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;

namespace {

// A plain SQL comment placed after SELECT in the statements built here. The database skips it, so
// it changes the statement's text and not its result.
constexpr const char* kMarca = "/*PRG# 5049*/";

// The invoice's company or a company it is a branch of.
std::string EmpresaOuMatrizDaNota(const char* alias) {
    const std::string a(alias);
    // With company 7 registered as a branch of company 3, :empresa = 7 lets through rows of 7 and
    // of 3. The outer parentheses matter because callers join this to other conditions with AND,
    // which binds tighter than OR. The alias is pasted in as text, so it must match the table
    // alias of the caller's statement.
    return "(" + a + ".CODIGO_EMPRESA = :empresa OR " + a +
           ".CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))";
}

// Does not return, so a handler that calls it ends there and the code after the call can count on
// the check having passed.
[[noreturn]] void RecusaDialogo(const std::string& texto, vcl::TMsgDlgType tipo, vcl::TWinControl* foco) {
    inbound_detalhe::Recusa(texto, tipo, foco);
}

// A dataset accepts field writes in these two states. The helpers below call Edit first when the
// line is in neither, so callers need not care whether the line is being browsed.
bool LinhaEmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// A refused code keeps its typed value but no longer the description of the
// code it replaced.
[[noreturn]] void RecusaCodigo(db::TDataSet& l, const char* descricao, const std::string& texto,
                               vcl::TMsgDlgType tipo, vcl::TWinControl* foco) {
    if (!LinhaEmEdicao(l)) l.Edit();
    // Must come before the refusal, because RecusaDialogo does not come back.
    l.FieldByName(descricao).Clear();
    RecusaDialogo(texto, tipo, foco);
}

// A null or empty value becomes a cleared field, so an empty lookup result is stored as null and
// not as text. The line enters edit mode even if the new value equals the old one.
void PoeValorLinha(db::TDataSet& d, const char* campo, const rtl::Variant& v) {
    if (!LinhaEmEdicao(d)) d.Edit();
    if (v.IsNullOrEmpty())
        d.FieldByName(campo).Clear();
    else
        d.FieldByName(campo).SetValue(v);
}

// A free field is black on white; a locked one is navy on the menu colour. Bold applies to locked
// fields alone, so negrito has no effect when livre is true. Style and colours are set on both
// paths, which lets one call undo an earlier lock.
void TravaCampo(vcl::TDBEdit* e, bool livre, bool negrito) {
    e->SetEnabled(livre);
    e->Font.Color = livre ? vcl::clBlack : vcl::clNavy;
    e->Font.Style = (!livre && negrito) ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    e->Color = livre ? vcl::clWhite : vcl::clMenu;
}

}  // namespace

namespace inbound_item {

// Returns a fragment that starts with AND, or an empty string when referenciada is neither 1 nor
// 2, so it can be appended to a WHERE clause without a test. Mode 1 allows the accounts found in
// the cost lines of related invoices. Mode 2 allows the stock expense accounts for the material,
// looked up in the invoice's company alone or also in its head company, as empresaPropria says.
// The caller must bind :nota, and in mode 2 also :material and :empresa.
std::string CondicaoReferenciadas(int referenciada, const char* conta, bool empresaPropria) {
    const std::string c(conta);
    if (referenciada == 1)
        return " AND " + c +
               " IN (SELECT NC.CODIGO_CONTA_CONTABIL FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS ND,"
               " KORVA_MAT.NOTA_ENTRADA_CUSTO NC WHERE ND.SEQUENCIAL_NOTA_ENTRADA = :nota"
               " AND NC.SEQUENCIAL_NOTA_ENTRADA = ND.NOTA_ENTRADA_RELACIONADA)";
    if (referenciada == 2)
        return " AND " + c + " IN (" +
               inbound_detalhe::SqlContasDespesaEstoque(
                   ":nota", ":material",
                   empresaPropria ? std::string("GC.CODIGO_EMPRESA = :empresa") : EmpresaOuMatrizDaNota("GC")) +
               ")";
    return "";
}

// Starts at FROM so that the caller supplies its own column list, and ends inside the WHERE clause
// so that the caller can add further AND conditions. An account matches when its CONTA equals the
// CODIGO_EMPENHO and it has no child accounts. The empresaPropria flag reaches the
// referenced-invoice condition and leaves the company test on C as it is.
std::string SqlContaFinanceira(int referenciada, bool empresaPropria) {
    return std::string(" FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO GE, KORVA_FIS.CONTA_CONTABIL C") +
           " WHERE GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')"
           "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND C.CONTA = E.CODIGO_EMPENHO AND " +
           EmpresaOuMatrizDaNota("C") + " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0" +
           CondicaoReferenciadas(referenciada, "C.CODIGO_CONTA_CONTABIL", empresaPropria);
}

// Gives 0 when the invoice form does not exist or its query has no row, and 0 adds no condition in
// CondicaoReferenciadas.
int ReferenciadaDaNota() {
    db::TQuery* q = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->Q_VerificaNotasReferenciadas : nullptr;
    return inbound_detalhe::Tem(q) ? int(Numero(*q, "REFERENCIADA")) : 0;
}

// Binds by name the parameters a statement happens to contain and passes over the rest, so one
// call serves statements with different needs. Without a line, the account, cost object and asset
// parameters become null, and an SQL comparison with null matches no row. A new parameter name has
// to be added to this list or bound by the caller, as :os is.
void VinculaLinha(db::TQuery& q, const db::TDataSet& item, const db::TDataSet* linha) {
    const db::TDataSet& n = Nota();
    const std::initializer_list<inbound_detalhe::Parametro> ps{
        {"empresa", n.FieldByName("CODIGO_EMPRESA").Value()},
        {"nota", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
        {"material", item.FieldByName("CODIGO_MATERIAL").Value()},
        {"empenho", linha ? linha->FieldByName("CODIGO_EMPENHO").Value() : rtl::Variant()},
        {"objeto_custo", linha ? linha->FieldByName("CODIGO_OBJETO_CUSTO").Value() : rtl::Variant()},
        {"bem", linha ? linha->FieldByName("CODIGO_BEM").Value() : rtl::Variant()}};
    for (const auto& [nome, valor] : ps)
        if (db::TParam* p = q.Params().FindParam(nome)) p->SetValue(valor);
}

}  // namespace inbound_item

// The item pointer is used at once and kept, so it must be valid here and outlive the dialog. Data
// sources are made before the controls that bind to them, and controls before the event handlers
// that refer to them. The positions given here are starting values that FormShow adjusts on each
// opening.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(
    rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Item_Novo* item)
    : TF_DetailGrid2(AOwner), item_(item) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    SetName("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo");
    SetCaption("Detalhes da Distribuição Financeira");
    Width = 560;
    Height = 276;
    ClearOnFree(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo);
    MainTable = item->Q_Objeto_Custo_Empenho;
    db::TDataSource* ds = Make<db::TDataSource>(this, "DS_Objeto_Custo_Empenho");
    ds->SetDataSet(item->Q_Objeto_Custo_Empenho);
    db::TDataSource* total = Make<db::TDataSource>(this, "DS_Total_Custo");
    // The totals have their own source, so the two amount labels follow Q_Total_Custo while the
    // edits follow the line.
    total->SetDataSet(item->Q_Total_Custo);
    const U_CamposFormulario::Campos c{this, ds};
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(70);
    Make<TLabel>(this, Panel1, "Label3").Caption("Distribuído R$ ").Pos(220, 8);
    DBText3 = c.Texto(Panel1, "DBText3", total, "VALOR_DISTRIBUIDO", 320, 8, 120);
    Make<TLabel>(this, Panel1, "Label4").Caption("A Distribuir R$ ").Pos(220, 28);
    DBText4 = c.Texto(Panel1, "DBText4", total, "A_DISTRIBUIR", 320, 28, 120);
    Make<TLabel>(this, Panel1, "Label6").Caption("Valor").Pos(8, 8);
    DBEdit3 = c.Edit(Panel1, "DBEdit3", "VALOR", 8, 24, 110);
    // Under the toolbar and the value panel, both aligned to the top.
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1")
                    .Caption("Destino")
                    .Bounds(0, Panel_ToolBar->Height + Panel1->Height, 560, 110);
    Label1 = Make<TLabel>(this, GroupBox1, "Label1").Caption("Conta Contábil").Pos(8, 22);
    DBEdit2 = c.Edit(GroupBox1, "DBEdit2", "CODIGO_EMPENHO", 96, 18, 80);
    b_empenho = c.Pesquisa(GroupBox1, "b_empenho", 178, 18);
    DBText2 = c.Texto(GroupBox1, "DBText2", ds, "DESCRICAO_EMPENHO", 204, 21);
    Label5 = Make<TLabel>(this, GroupBox1, "Label5").Caption("Bem").Pos(8, 51);
    DBEdit4 = c.Edit(GroupBox1, "DBEdit4", "CODIGO_BEM", 96, 47, 80);
    b_equipamento = c.Pesquisa(GroupBox1, "b_equipamento", 178, 47);
    DBText5 = c.Texto(GroupBox1, "DBText5", ds, "DESCRICAO_BEM", 204, 50);
    Label2 = Make<TLabel>(this, GroupBox1, "Label2").Caption("Objeto Custo").Pos(8, 76);
    DBEdit1 = c.Edit(GroupBox1, "DBEdit1", "CODIGO_OBJETO_CUSTO", 96, 72, 80);
    b_objeto_custo = c.Pesquisa(GroupBox1, "b_objeto_custo", 178, 72);
    DBText1 = c.Texto(GroupBox1, "DBText1", ds, "DESCRICAO_OBJETO_CUSTO", 204, 75);
    gpbFrotas = Make<TGroupBox>(this, this, "gpbFrotas").Caption("Frotas").Bounds(0, 245, 560, 70);
    Make<TLabel>(this, gpbFrotas, "Label7").Caption("Quantidade").Pos(8, 18);
    edtQuantidadeComb = c.Edit(gpbFrotas, "edtQuantidadeComb", "QUANTIDADE_COMBUSTIVEL", 8, 34, 100);
    Make<TLabel>(this, gpbFrotas, "Label8").Caption("KM Atual").Pos(130, 18);
    edtKMAtual = c.Edit(gpbFrotas, "edtKMAtual", "KM_ATUAL", 130, 34, 100);
    grpManutencaoIndustrial =
        Make<TGroupBox>(this, this, "grpManutencaoIndustrial").Caption("Manutenção Industrial").Bounds(0, 0, 560, 70);
    Make<TLabel>(this, grpManutencaoIndustrial, "Label9").Caption("Ordem Serviço").Pos(8, 18);
    DBEditNROS = c.Edit(grpManutencaoIndustrial, "DBEditNROS", "NUM_OS_MANUTENCAO_INDUSTRIAL", 8, 34, 80);
    b_pesquisaOrdemServicoFrotas = c.Pesquisa(grpManutencaoIndustrial, "b_pesquisaOrdemServicoFrotas", 90, 34);
    DBTextDescOS = c.Texto(grpManutencaoIndustrial, "DBTextDescOS", ds, "DESC_ORDEM_SERVICO", 116, 37, 300);
    Make<TLabel>(this, grpManutencaoIndustrial, "Label10").Caption("Quantidade").Pos(440, 18);
    DBEditQTOS = c.Edit(grpManutencaoIndustrial, "DBEditQTOS", "QUANTIDADE_OS_MANUTENCAO", 440, 34, 100);
    // This group and the industrial one both start at top 0 and overlap until FormShow places and
    // shows one of them. They share the fields QUANTIDADE_OS_MANUTENCAO and DESC_ORDEM_SERVICO,
    // but each keeps its order number in a field of its own.
    gpOrdemServicoFrotas =
        Make<TGroupBox>(this, this, "gpOrdemServicoFrotas").Caption("Ordem de Serviço Frotas").Bounds(0, 0, 560, 70);
    Make<TLabel>(this, gpOrdemServicoFrotas, "Label11").Caption("Ordem Serviço").Pos(8, 18);
    DBEdit6 = c.Edit(gpOrdemServicoFrotas, "DBEdit6", "NUM_OS_FROTAS", 8, 34, 80);
    b_OrdemServicoFrotas = c.Pesquisa(gpOrdemServicoFrotas, "b_OrdemServicoFrotas", 90, 34);
    DBText6 = c.Texto(gpOrdemServicoFrotas, "DBText6", ds, "DESC_ORDEM_SERVICO", 116, 37, 300);
    Make<TLabel>(this, gpOrdemServicoFrotas, "Label12").Caption("Quantidade").Pos(440, 18);
    DBEdit5 = c.Edit(gpOrdemServicoFrotas, "DBEdit5", "QUANTIDADE_OS_MANUTENCAO", 440, 34, 100);

    auto q = [this](const char* nome) {
        db::TQuery* r = Make<db::TQuery>(this, nome);
        r->SetDatabaseName("Data_Base");
        return r;
    };
    Q_INFORMAR_EQUIPAMENTO = q("Q_INFORMAR_EQUIPAMENTO");
    // NVL turns a missing equipment flag into 0, so a category that never set it counts as not
    // asking for an asset.
    Q_INFORMAR_EQUIPAMENTO->SQL().SetText(
        std::string("SELECT ") + kMarca +
        " NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO, C.EXIGE_OS_MNT_APLICACAO_DIRETA,"
        " C.TIPO_OS_APLICACAO_DIRETA"
        "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA");
    Q_ObjCusto = q("Q_ObjCusto");
    Q_ObjCusto->SQL().SetText(std::string("SELECT ") + kMarca +
                              " CODIGO_OBJETO_CUSTO FROM KORVA_FIS.BEM WHERE ID_BEM = :ID_BEM");
    Q_ContaContabil = NovaConsultaContaContabil(this);
    FirstTabField = DBEdit3;

    OnShow = rtl::Bind(this, &Self::FormShow);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    Novo1->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    b_empenho->OnClick = rtl::Bind(this, &Self::b_empenhoClick);
    b_objeto_custo->OnClick = rtl::Bind(this, &Self::b_objeto_custoClick);
    b_equipamento->OnClick = rtl::Bind(this, &Self::b_equipamentoClick);
    b_pesquisaOrdemServicoFrotas->OnClick = rtl::Bind(this, &Self::b_pesquisaOrdemServicoFrotasClick);
    b_OrdemServicoFrotas->OnClick = rtl::Bind(this, &Self::b_OrdemServicoFrotasClick);
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdit4->OnExit = rtl::Bind(this, &Self::DBEdit4Exit);
    DBEditNROS->OnExit = rtl::Bind(this, &Self::DBEditNROSExit);
    DBEdit6->OnExit = rtl::Bind(this, &Self::DBEdit6Exit);
    // Value and quantity edits share one handler because leaving any of them just refreshes the
    // totals.
    for (vcl::TDBEdit* e : {DBEdit3, edtQuantidadeComb, edtKMAtual, DBEditQTOS, DBEdit5})
        e->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
    // F3 clicks the field's lookup (the cost object's only while enabled).
    for (auto [e, b] : {std::pair{DBEdit2, b_empenho}, std::pair{DBEdit4, b_equipamento},
                        std::pair{DBEditNROS, b_pesquisaOrdemServicoFrotas}, std::pair{DBEdit6, b_OrdemServicoFrotas}})
        e->OnKeyDown = [b = b](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
            // The button pointer is copied into the handler because the loop's pair no longer
            // exists when a key is pressed.
            if (k == vcl::VK_F3) b->Click();
        };
    U_CamposFormulario::F3Pesquisa({{DBEdit1, b_objeto_custo}});
}

// ---- statements -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Vincula(db::TQuery& q) const {
    VinculaLinha(q, *item_->MainTable, &Linha());
    // This value comes from the account query and not from the line. It is the account found by
    // the last verifica_conta_contabil call, or null if that query is closed or found nothing, so
    // the check must run before a statement that uses :conta_contabil is bound.
    if (db::TParam* p = q.Params().FindParam("conta_contabil"))
        p->SetValue(Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
                        ? Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL").Value()
                        : rtl::Variant());
}

// One search form is shared and created on first use. Its SQL is replaced before Vincula runs,
// since the parameters come from the new text; :WordSearch is not bound here. The resultado
// argument is the position of the returned column counted from 1: with description first and code
// second, 2 returns the code. Callers treat a null or empty result as nothing chosen.
rtl::Variant TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Pesquisa(const std::string& sql, int resultado) {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(sql);
    Vincula(*q);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// Serves both the lookup and the check of a typed code. The lookup searches descriptions with
// :WordSearch, while validation compares the code with :empenho. The direct-use checkbox is tested
// first and overrides the account plan mode; after it, any nonzero mode uses the accounting
// accounts and 0 uses the accounts linked to the company and the user's cost objects.
std::string TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::SqlContas(bool validacao) const {
    const std::string filtro = validacao ? " AND E.CODIGO_EMPENHO = :empenho" : " AND E.DESCRICAO LIKE :WordSearch";
    const int referenciada = ReferenciadaDaNota();
    if (item_->cbTipoAplicacao->Checked()) {
        // the material group's account, the accounts listed for it, or any
        const std::string tipo = validacao ? "" : " AND GE.TIPO IN ('D', 'I')";
        // The same base is used in three UNION branches that exclude one another for a given
        // group. With PERMITE_TODAS_CONTAS_CONSUMO at 0, a group that has its own CODIGO_EMPENHO
        // offers that one account, and a group without it offers those in GRUPO_OBJETO_EMPENHO.
        // With the flag at 1, every account that passes the common conditions is offered. A null
        // flag matches no branch and yields nothing.
        const std::string base =
            std::string("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"") +
            "  FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO GE, KORVA_MAT.MATERIAL M, KORVA_MAT.GRUPO G";
        // Holds what the three branches have in common, so a condition added here applies to all
        // of them. The type restriction is part of the lookup and is left out when a typed code is
        // validated.
        const std::string comum =
            " M.CODIGO_MATERIAL = :material AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
            " AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND E.ATIVO = 1" +
            tipo + filtro + CondicaoReferenciadas(referenciada, "E.CODIGO_CONTA_CONTABIL", false);
        return std::string("SELECT ") + kMarca + " \"Descrição\", \"Conta Contábil\" FROM (" + base + " WHERE" + comum +
               " AND G.PERMITE_TODAS_CONTAS_CONSUMO = 0 AND E.CODIGO_EMPENHO = G.CODIGO_EMPENHO UNION " + base +
               ", KORVA_MAT.GRUPO_OBJETO_EMPENHO GO WHERE" + comum +
               " AND G.CODIGO_EMPENHO IS NULL AND G.PERMITE_TODAS_CONTAS_CONSUMO = 0"
               " AND GO.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GO.CODIGO_GRUPO = M.CODIGO_GRUPO"
               " AND GO.CODIGO_EMPENHO = E.CODIGO_EMPENHO UNION " +
               base + " WHERE" + comum + " AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1)";
    }
    if (plano_contas_unificado != 0)
        return std::string("SELECT ") + kMarca + " DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"" +
               SqlContaFinanceira(referenciada, validacao) + filtro;
    // DISTINCT is needed because the join goes through EMPENHO_CONTA: an account linked to three
    // of the user's cost objects would otherwise be listed three times.
    return std::string("SELECT ") + kMarca + " DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"" +
           "  FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO GE, KORVA_GER.EMPENHO_CONTA EC"
           " WHERE GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')"
           "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
           "   AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :empresa"
           "   AND EC.CODIGO_OBJETO_CUSTO IN (" +
           inbound_detalhe::kObjetosDoUsuario + ")" + filtro;
}

std::string TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::SqlObjetos(bool validacao) const {
    // Every mode starts from active cost objects that the user is allowed to use; the conditions
    // below can only narrow that list.
    std::string sql = std::string("SELECT ") + kMarca + " O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"" +
                      "  FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (" +
                      inbound_detalhe::kObjetosDoUsuario + ")";
    // In mode 0 the object must be linked to the line's account in the invoice's company, so a
    // line without an account finds none. In mode 1 the list is narrowed when the account has more
    // than one object: a count of 4 limits it to the objects registered for that account, while a
    // count of 0 leaves the user's full list. The test for a row comes before the count is read.
    if (plano_contas_unificado == 0)
        sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC"
               " WHERE EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_EMPENHO = :empenho)";
    else if (plano_contas_unificado == 1 && inbound_detalhe::Tem(Q_ContaContabil) &&
             Numero(*Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > 1)
        sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
               " WHERE X.CODIGO_CONTA_CONTABIL = :conta_contabil)";
    return sql + (validacao ? " AND O.CODIGO_OBJETO_CUSTO = :objeto_custo" : " AND O.DESCRICAO LIKE :WordSearch");
}

std::string TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::SqlBens(bool validacao) const {
    // The lookup joins active fleet equipment with industrial objects, giving the latter an empty
    // plate so that both halves of the union have the same columns. It has no company condition;
    // validation adds one, so an asset picked from the list can still be refused.
    if (!validacao)
        return std::string("SELECT ") + kMarca + " \"Descrição\", \"Código\", \"Placa\" FROM (" +
               "SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\", EQ.NUMERO_PLACA \"Placa\""
               "  FROM KORVA_FIS.BEM B, KORVA_FRO.EQUIPAMENTO EQ WHERE EQ.ID_BEM = B.ID_BEM AND EQ.ATIVO_INATIVO = 'A'"
               " UNION ALL "
               "SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\", '' \"Placa\""
               "  FROM KORVA_FIS.BEM B, KORVA_MAN.OBJETO_INDUSTRIA OI WHERE OI.ID_BEM = B.ID_BEM)"
               " WHERE \"Descrição\" LIKE :WordSearch ORDER BY \"Descrição\"";
    // the company, its branches, its head company and the head's other branches
    const std::string grupo =
        " AND (B.CODIGO_EMPRESA = :empresa"
        " OR B.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :empresa)"
        " OR B.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)"
        " OR B.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F1, KORVA_FIS.FILIAL F2"
        " WHERE F1.CODIGO_EMPRESA_FILIAL = :empresa AND F2.CODIGO_EMPRESA = F1.CODIGO_EMPRESA))";
    // Suppose company 1 is the head of branches 2 and 3. With :empresa = 2 the asset may belong to
    // 2 itself, to its head 1 or to its sister branch 3. The status is returned and not filtered,
    // which lets the caller tell an inactive asset from an unknown one. Industrial objects are
    // reported as 'A', so they pass that test.
    return std::string("SELECT ") + kMarca + " B.ID_BEM, B.DESCRICAO, EQ.ATIVO_INATIVO" +
           "  FROM KORVA_FIS.BEM B, KORVA_FRO.EQUIPAMENTO EQ WHERE EQ.ID_BEM = B.ID_BEM AND B.CODIGO_BEM = :bem" + grupo +
           " UNION ALL SELECT B.ID_BEM, B.DESCRICAO, 'A' ATIVO_INATIVO"
           "  FROM KORVA_FIS.BEM B, KORVA_MAN.OBJETO_INDUSTRIA OI WHERE OI.ID_BEM = B.ID_BEM AND B.CODIGO_BEM = :bem" +
           grupo;
}

// ---- show -----------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(rtl::TObject* Sender) {
    // The account plan mode is read first because the steps below, and the exit handlers they
    // call, choose their statements by it. Layout, locks and visibility are set afresh each time,
    // so nothing from a previously shown line carries over.
    db::TQuery& l = Linha();
    // 1
    plano_contas_unificado = int(Numero(U_KORVA::RetornaConfiguracao("plano_contas_unificado")));
    // 2
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(Sender);
    // 3
    Atualiza_Valores();
    // 4
    Q_INFORMAR_EQUIPAMENTO->Close();
    // The invoice number is taken from the parameter the lines were opened with, so it does not
    // depend on the fields of the current line, which may be a new one.
    Q_INFORMAR_EQUIPAMENTO->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(l.ParamByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_INFORMAR_EQUIPAMENTO->Open();
    const bool bem = Numero(*Q_INFORMAR_EQUIPAMENTO, "INFORMAR_EQUIPAMENTO") == 1;
    // 5: the asset row first when the category asks for it
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(Label5), static_cast<vcl::TControl*>(DBEdit4),
                             static_cast<vcl::TControl*>(b_equipamento), static_cast<vcl::TControl*>(DBText5)})
        c->SetVisible(bem);
    // With the asset row shown, the cost object label, edit and text sit at 76, 72 and 75, as in
    // the constructor. Without it they move up 25 to 51, 47 and 50, into the space of the hidden
    // row.
    const int linha = bem ? 25 : 0;
    Label2->Top = 51 + linha;
    DBEdit1->Top = b_objeto_custo->Top = 47 + linha;
    DBText1->Top = 50 + linha;
    DBEdit4->SetTabOrder(1);
    // The asset edit takes position 1 first. When it is hidden, giving the cost object position 1
    // puts that field ahead of it; otherwise the cost object follows at 2.
    DBEdit1->SetTabOrder(bem ? 2 : 1);
    GroupBox1->Height = bem ? 110 : 80;
    // 6
    if (l.State() == db::dsEdit && plano_contas_unificado == 1) verifica_conta_contabil(Numero(l, "CODIGO_EMPENHO"));
    // 7
    const bool frotas = bem && item_->MaterialFamiliaCombustivel();
    gpbFrotas->SetVisible(frotas);
    // The 30 between the two positions is the difference between the Destino box heights of 110
    // and 80.
    gpbFrotas->Top = DBEdit4->Visible() ? 245 : 215;
    // An absolute height is set here because the service order step adds to it. A plain dialog
    // goes from 276 to 346 with a group of 70, and would grow again on each opening if it started
    // from the last height.
    Height = frotas ? 352 : 276;
    // 8
    for (vcl::TSpeedButton* b : {b_empenho, b_objeto_custo, b_equipamento}) b->SetEnabled(true);
    // Unlocks everything before the trip expense step, which may lock it again. Without this, a
    // line opened after a trip expense would stay locked.
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, edtQuantidadeComb, edtKMAtual}) TravaCampo(e, true, false);
    // 9
    grpManutencaoIndustrial->SetVisible(false);
    gpOrdemServicoFrotas->SetVisible(false);
    if (Numero(*Q_INFORMAR_EQUIPAMENTO, "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1) {
        const std::string tipo = Texto(*Q_INFORMAR_EQUIPAMENTO, "TIPO_OS_APLICACAO_DIRETA");
        // 'M' selects the industrial group and 'F' the fleet one. Any other text shows neither and
        // leaves the dialog's height alone.
        vcl::TGroupBox* g = tipo == "M" ? grpManutencaoIndustrial : tipo == "F" ? gpOrdemServicoFrotas : nullptr;
        if (g) {
            // below what the dialog shows so far
            g->Top = ClientArea().Height();
            g->SetVisible(true);
            // Grows the window after the group was placed at the old client bottom. In the
            // opposite order the group would start below the visible area.
            Height = Height + g->Height;
        }
        db::TQuery* os = item_->Q_VerificaOrdemServicoIndustrial;
        // A new line takes its order and quantity from what is already known for the invoice. An
        // existing line keeps its stored values.
        if (tipo == "M" && l.State() == db::dsInsert) {
            inbound_detalhe::Reabre(os, {{"sequencial_nota_entrada", item_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                                         {"sequencial_ordem_servico", rtl::Variant(0)}});
            if (inbound_detalhe::Tem(os)) {
                l.FieldByName("QUANTIDADE_OS_MANUTENCAO")
                    .SetValue(F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada->FieldByName("QUANTIDADE_CONVERSAO").Value());
                l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(os->Fields(0).Value());
                // Assigning a field from code raises no exit event, so the handler is called
                // directly. It fills in the description, or clears the number if no such order is
                // found.
                DBEditNROSExit(DBEditNROS);
            }
        }
    }
    // 10
    Q_INFORMAR_EQUIPAMENTO->Close();
    // 11: a trip expense's line keeps what the expense gave it
    inbound_detalhe::Reabre(item_->Q_Viagem_Despesa, {});
    // New lines stay editable. On a locked line DBEdit2 is disabled and cannot take focus, so the
    // account check called at the end returns at once and does not disturb the locks. The lock has
    // to follow the general unlocking above.
    if (l.State() != db::dsInsert && inbound_detalhe::Tem(item_->Q_Viagem_Despesa)) {
        for (vcl::TSpeedButton* b : {b_empenho, b_objeto_custo, b_equipamento}) b->SetEnabled(false);
        for (vcl::TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) TravaCampo(e, false, true);
        for (vcl::TDBEdit* e : {edtQuantidadeComb, edtKMAtual}) TravaCampo(e, false, false);
    }
    // 12
    DBEdit2Exit(DBEdit2);
}

// A query shows new figures when it is run again, so it is closed and reopened. The amount labels
// follow through their data source.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores() {
    item_->Q_Total_Custo->Close();
    item_->Q_Total_Custo->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Grava() {
    // Saving comes first so that the totals are read after the line's change. If saving raises an
    // exception, the totals are not reopened.
    TF_DetailGrid2::Grava();
    Atualiza_Valores();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit3Exit(rtl::TObject*) {
    // DBEdit3 is tested whichever edit was left. When it is hidden or disabled, as on a locked
    // trip expense line, the totals are not queried again.
    if (DBEdit3->CanFocus()) Atualiza_Valores();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick(rtl::TObject* Sender) {
    // The base class starts a new line when some balance remains; otherwise SaldoEsgotado has
    // already shown the warning and nothing else happens.
    if (!SaldoEsgotado(item_->Q_Total_Custo, "Não há mais Saldo a ser Distribuído!!!")) TF_DetailGrid2::B_NovoClick(Sender);
}

// ---- account --------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(double codigo_empenho) {
    VerificaContaContabil(*Q_ContaContabil, codigo_empenho, Linha(), b_objeto_custo, DBEdit1);
}

namespace inbound_item {

// Decides whether the line's cost object is fixed, free or not used by the account. It receives
// the query, line and controls as arguments, so it does not depend on this dialog. It leaves cc
// open on purpose, because SqlObjetos and Vincula read the result afterwards. The line is put into
// edit mode in all cases, even when no field is changed.
void VerificaContaContabil(db::TQuery& cc, double codigo_empenho, db::TDataSet& l, vcl::TSpeedButton* botao,
                           vcl::TDBEdit* campo) {
    auto livre = [&](bool sim) {
        botao->SetEnabled(sim);
        // The edit becomes read-only and not disabled, so it can still take focus and DBEdit1Exit
        // still runs its check. DBEdit4Exit reads this same flag to learn whether it may replace
        // the cost object.
        campo->ReadOnly = !sim;
    };
    // 1
    cc.Close();
    cc.ParamByName("codigo_empenho").SetValue(rtl::Variant(codigo_empenho));
    cc.ParamByName("codigo_empresa").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    cc.Open();
    // 2
    if (!LinhaEmEdicao(l)) l.Edit();
    const bool conta = !cc.IsEmpty();
    // An account that was not found counts as having no cost centre, and so ends in the last
    // branch, which clears the cost object.
    const double centro = conta ? Numero(cc, "POSSUI_CENTRO_CUSTO") : 0;
    // With a centre value of 1 and one object, that object is written and locked. With 1 and four
    // objects, the user chooses. With 0, code and description are cleared and the field is locked,
    // so no object from an earlier account stays behind.
    if (centro == 1 && Numero(cc, "POSSUI_OBJETO_CUSTO") == 1) {
        // 3
        l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(cc.FieldByName("CODIGO_OBJETO_CUSTO").Value());
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(cc.FieldByName("DESCRICAO").Value());
        livre(false);
    } else if (centro != 0) {
        // 4
        livre(true);
    } else {
        // 5
        l.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        livre(false);
    }
}

// An item of 1000 with 1000 distributed has 0 left and returns true after the warning. With 0
// distributed and 0 left it returns false, as it does when there is no totals row, so a first line
// can still be added.
bool SaldoEsgotado(db::TQuery* totais, const char* aviso) {
    if (!inbound_detalhe::Tem(totais) || Numero(*totais, "A_DISTRIBUIR") != 0 || Numero(*totais, "VALOR_DISTRIBUIDO") <= 0)
        return false;
    vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK});
    return true;
}

// The query is returned closed and belongs to dono. VerificaContaContabil sets its codigo_empenho
// and codigo_empresa parameters before opening it, so the statement must keep those names.
db::TQuery* NovaConsultaContaContabil(rtl::TComponent* dono) {
    db::TQuery* q = Make<db::TQuery>(dono, "Q_ContaContabil");
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText(U_ContaContabil::SqlContaEmpenho(kMarca));
    return q;
}

}  // namespace inbound_item

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick(rtl::TObject*) {
    Foca(DBEdit2);
    const rtl::Variant r = Pesquisa(SqlContas(false), 2);
    // Leaving the search without a choice keeps the line as it was, without putting it into edit
    // mode.
    if (r.IsNullOrEmpty()) return;
    PoeValorLinha(Linha(), "CODIGO_EMPENHO", r);
    DBEdit2Exit(DBEdit2);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    // An empty code is not checked, so the field can be left blank. A hidden or disabled edit is
    // skipped too, which matters because FormShow also calls this handler.
    if (!DBEdit2->CanFocus() || Vazio(l, "CODIGO_EMPENHO")) return;
    // 1
    if (plano_contas_unificado == 1) verifica_conta_contabil(Numero(l, "CODIGO_EMPENHO"));
    // 2, 3
    Consulta c;
    c.Linha(SqlContas(true));
    Vincula(c);
    c.Open();
    // The three messages follow the same choice of modes as SqlContas, so a change to the
    // conditions there should be reflected here. The typed code stays in the line for correction
    // while its old description is cleared.
    if (c.IsEmpty())
        RecusaCodigo(l, "DESCRICAO_EMPENHO", item_->cbTipoAplicacao->Checked()
                   ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo "
                     "familia deste material! Verifique o cadastro de Conta Contábil!"
               : plano_contas_unificado != 0
                   ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                     "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                   : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                     "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
               vcl::mtWarning, DBEdit2);
    // 4
    PoeValorLinha(l, "DESCRICAO_EMPENHO",
             U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", l.FieldByName("CODIGO_EMPENHO").Value()));
}

// ---- cost object ----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick(rtl::TObject*) {
    db::TQuery& l = Linha();
    // Refreshes the account result before SqlObjetos is built, because the list may depend on that
    // account's number of cost objects and on its code.
    if (plano_contas_unificado == 1) verifica_conta_contabil(Numero(l, "CODIGO_EMPENHO"));
    Foca(DBEdit1);
    const rtl::Variant r = Pesquisa(SqlObjetos(false), 2);
    if (r.IsNullOrEmpty()) return;
    PoeValorLinha(l, "CODIGO_OBJETO_CUSTO", r);
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    if (!DBEdit1->CanFocus() || Vazio(l, "CODIGO_OBJETO_CUSTO")) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(Numero(l, "CODIGO_EMPENHO"));
    Consulta c;
    c.Linha(SqlObjetos(true));
    Vincula(c);
    c.Open();
    // When the account fixed the cost object, the user cannot correct it by typing, so focus goes
    // to the asset field instead.
    if (c.IsEmpty())
        RecusaCodigo(l, "DESCRICAO_OBJETO_CUSTO",
                     "Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!", vcl::mtWarning,
                     DBEdit1->ReadOnly ? static_cast<vcl::TWinControl*>(DBEdit4) : DBEdit1);
    PoeValorLinha(l, "DESCRICAO_OBJETO_CUSTO",
             U_KORVA::RetornaCampo("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "",
                                   l.FieldByName("CODIGO_OBJETO_CUSTO").Value()));
}

// ---- asset ----------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick(rtl::TObject*) {
    Foca(DBEdit4);
    const rtl::Variant r = Pesquisa(SqlBens(false), 2);
    if (r.IsNullOrEmpty()) return;
    PoeValorLinha(Linha(), "CODIGO_BEM", r);
    DBEdit4Exit(DBEdit4);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    if (!DBEdit4->CanFocus() || Vazio(l, "CODIGO_BEM")) return;
    // Stays 0 when the asset code is 0. That code skips the asset search, and the cost object
    // query below runs with ID 0.
    rtl::Variant idBem = 0;
    // 1
    if (Numero(l, "CODIGO_BEM") != 0) {
        Consulta b;
        b.Linha(SqlBens(true));
        Vincula(b);
        b.Open();
        // An unknown asset and an inactive one get different messages. Neither call returns, so
        // the description and ID below come from an active asset.
        if (b.IsEmpty()) RecusaCodigo(l, "DESCRICAO_BEM", "ATENÇÃO: O Bem não foi localizado !", vcl::mtError, DBEdit4);
        if (Texto(b, "ATIVO_INATIVO") != "A")
            RecusaCodigo(l, "DESCRICAO_BEM", "ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!", vcl::mtError,
                         DBEdit4);
        PoeValorLinha(l, "DESCRICAO_BEM", b.FieldByName("DESCRICAO").Value());
        idBem = b.FieldByName("ID_BEM").Value();
    }
    // 2: the asset's cost object, checked as a typed one
    Q_ObjCusto->Close();
    Q_ObjCusto->ParamByName("ID_BEM").SetValue(idBem);
    Q_ObjCusto->Open();
    // A read-only cost object was set or cleared by the account, and the asset must not overwrite
    // that decision.
    if (!DBEdit1->ReadOnly) {
        const rtl::Variant o = Q_ObjCusto->IsEmpty() ? rtl::Variant() : Q_ObjCusto->Fields(0).Value();
        // An asset without a cost object writes 0 and not null, and the check that follows runs on
        // that value.
        PoeValorLinha(l, "CODIGO_OBJETO_CUSTO", o.IsNullOrEmpty() ? rtl::Variant(0) : o);
        DBEdit1Exit(DBEdit1);
    }
}

// ---- service orders -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick(rtl::TObject*) {
    Foca(DBEditNROS);
    // The order number is the first column here, hence a result column of 1. TO_CHAR makes the
    // number searchable with LIKE, and the outer join keeps orders that have no industrial object.
    // Orders already closed are not listed.
    const rtl::Variant r = Pesquisa(
        std::string("SELECT ") + kMarca +
            " OS.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", OS.DESCRICAO_ORDEM_SERVICO \"Descrição\","
            " OS.DATA_ABERTURA \"Data Abertura\""
            "  FROM KORVA_MAN.ORDEM_SERVICO OS, KORVA_MAN.OBJETO_INDUSTRIA OI"
            " WHERE OS.DATA_ENCERRAMENTO IS NULL AND OI.SEQUENCIAL_OBJETO_INDUSTRIA(+) = OS.SEQUENCIAL_OBJETO_INDUSTRIA"
            "   AND TO_CHAR(OS.SEQUENCIAL_ORDEM_SERVICO) LIKE :WordSearch ORDER BY OS.DATA_ABERTURA DESC",
        1);
    if (r.IsNullOrEmpty()) return;
    PoeValorLinha(Linha(), "NUM_OS_MANUTENCAO_INDUSTRIAL", r);
    DBEditNROSExit(DBEditNROS);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit(rtl::TObject*) {
    db::TQuery& l = Linha();
    // Reads the order number from the line at each call, so it must be used before that field is
    // cleared.
    auto campo = [&](const char* coluna) {
        return U_KORVA::RetornaCampo("KORVA_MAN.ORDEM_SERVICO", coluna, "SEQUENCIAL_ORDEM_SERVICO", "",
                                     l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").Value());
    };
    // Found is the order's row, not its description: an order without one
    // keeps its number.
    const bool existe = !Vazio(l, "NUM_OS_MANUTENCAO_INDUSTRIAL") && !campo("SEQUENCIAL_ORDEM_SERVICO").IsNullOrEmpty();
    // If number and description are both empty the handler leaves early, so passing through an
    // unused field does not put the line into edit mode. Otherwise both are cleared, which also
    // removes a description left over from an erased number.
    if (!existe) {
        // an unknown number goes without a word
        if (Vazio(l, "NUM_OS_MANUTENCAO_INDUSTRIAL") && Vazio(l, "DESC_ORDEM_SERVICO")) return;
        PoeValorLinha(l, "DESC_ORDEM_SERVICO", rtl::Variant());
        PoeValorLinha(l, "NUM_OS_MANUTENCAO_INDUSTRIAL", rtl::Variant());
        return;
    }
    PoeValorLinha(l, "DESC_ORDEM_SERVICO", campo("DESCRICAO_ORDEM_SERVICO"));
}

namespace {

// Shared by the lookup and the check, so both accept the same orders: open ones for equipment
// whose asset is the line's. The filter is appended inside the WHERE clause and must begin with
// AND.
std::string SqlOrdensFrotas(const char* colunas, const char* filtro) {
    return std::string("SELECT ") + kMarca + " " + colunas +
           "  FROM KORVA_FRO.ORDEM_SERVICO OS, KORVA_FRO.EQUIPAMENTO EQ, KORVA_FIS.BEM B"
           " WHERE OS.DATA_ENCERRAMENTO IS NULL AND EQ.CODIGO_EQUIPAMENTO = OS.CODIGO_EQUIPAMENTO"
           "   AND B.ID_BEM = EQ.ID_BEM AND B.CODIGO_BEM = :bem " +
           filtro;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick(rtl::TObject*) {
    // The order search is tied to the asset through :bem, and a null asset would match nothing, so
    // the asset is asked for before the search opens.
    if (Vazio(Linha(), "CODIGO_BEM")) {
        vcl::MessageDlg("É Necessário Infromar o Bem!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    Foca(DBEdit6);
    const rtl::Variant r =
        Pesquisa(SqlOrdensFrotas("OS.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", OS.DATA_ABERTURA \"Data Abertura\"",
                                 "AND TO_CHAR(OS.SEQUENCIAL_ORDEM_SERVICO) LIKE :WordSearch ORDER BY OS.DATA_ABERTURA DESC"),
                 1);
    if (r.IsNullOrEmpty()) return;
    PoeValorLinha(Linha(), "NUM_OS_FROTAS", r);
    DBEdit6Exit(DBEdit6);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(rtl::TObject*) {
    db::TQuery& l = Linha();
    if (Numero(l, "NUM_OS_FROTAS") == 0) return;
    if (Vazio(l, "CODIGO_BEM")) RecusaDialogo("É Necessário Infromar o Bem!", vcl::mtWarning, DBEdit6);
    Consulta c;
    c.Linha(SqlOrdensFrotas("TO_CHAR(OS.DATA_ABERTURA, 'DD/MM/YYYY') DATA_ABERTURA",
                            "AND OS.SEQUENCIAL_ORDEM_SERVICO = :os"));
    Vincula(c);
    // VinculaLinha does not know the name :os, so it is bound here; the asset was bound by
    // Vincula.
    c.ParamByName("os").SetValue(l.FieldByName("NUM_OS_FROTAS").Value());
    c.Open();
    if (c.IsEmpty()) {
        // Unlike a refused account, asset or cost object, a refused order number is removed from
        // the line. This has to happen before the dialog, since the refusal does not return.
        PoeValorLinha(l, "NUM_OS_FROTAS", rtl::Variant());
        RecusaDialogo("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.", vcl::mtWarning, DBEdit6);
    }
    // For a fleet order the description shown is its opening date as text, day first.
    PoeValorLinha(l, "DESC_ORDEM_SERVICO", c.Fields(0).Value());
}
