/*
 * Asks for the accounts, cost objects, due dates and notes of the payable and receivable titles
 * that a freight bill gives rise to. On show it proposes values from the company's parameters,
 * lets the bill's cargo nature override and lock some of them, resolves their descriptions and
 * then decides which groups are visible. Leaving a field validates its code, and the lookups and
 * F3 go through the same exit methods. With the unified chart of accounts, the account chosen also
 * governs the cost object beside it. OK copies the answers into the browse's fields, which must
 * exist while the dialog is in use, and Cancel copies nothing.
 */
#include "freight/bills/U_Fretes_CTRC_Titulo.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Pesquisas.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using freight_detail::Numero;
using freight_detail::Texto;
using vcl::Make;

// Null until the dialog exists; the constructor registers it with ClearOnFree so that it doesn't
// outlive the form.
TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo = nullptr;

namespace {

// An account "of the company": its own, or one of a company it is a branch of.
constexpr const char* kContaDaEmpresa =
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI"
    " WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Takes the SQL as one string, so statements can be joined at run time with kContaDaEmpresa. The
// caller owns the query and must fill its parameters before opening it.
std::unique_ptr<db::TQuery> Le(const std::string& sql) {
    auto q = freight_detail::Nova({});
    q->SQL().Add(sql);
    return q;
}

// Blank or non-numeric text gives 0 instead of an exception: " 12 " is 12 and "A1" is 0.
double CodigoDe(vcl::TEdit* campo) { return rtl::StrToFloatDef(rtl::Trim(campo->Text()), 0); }

// Locks a field by disabling it along with its button, which also stops F3. This is separate from
// the ReadOnly lock that verifica_conta_contabil sets, so one doesn't undo the other.
void Trava(vcl::TEdit* campo, vcl::TSpeedButton* botao, bool travado) {
    campo->SetEnabled(!travado);
    botao->SetEnabled(!travado);
    campo->Color = travado ? vcl::clBtnFace : vcl::clWindow;
}

}  // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    using Self = TF_Fretes_CTRC_Titulo;
    SetName("F_Fretes_CTRC_Titulo");
    SetCaption("Informações para o Título");
    Width = 520;
    Height = 399;
    ClearOnFree(F_Fretes_CTRC_Titulo);

    // Only the payable flag has its null turned into 0. The other columns keep their nulls,
    // because FormShow reads null as "not fixed by the cargo nature".
    Q_NaturezaCarga = freight_detail::Consulta(
        this, "Q_NaturezaCarga",
        {"SELECT /*PRG# 14960*/ NVL(INCLUI_TITULO_PAGAR, 0) INCLUI_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR,",
         "       CODIGO_EMPENHO_RECEBER, OBJETO_CUSTO_PAGAR, OBJETO_CUSTO_RECEBER",
         "  FROM KORVA_PEC.NATUREZA_CARGA", " WHERE ID_NATUREZA_CARGA = :ID_NATUREZA_CARGA"});
    Q_NaturezaCarga->ParamByName("ID_NATUREZA_CARGA").DataType = db::ftFloat;

    // One row of a group: label, code field, lookup button, description.
    auto linha = [&](TWinControl* pai, const char* rotulo, int y, TLabel*& lbl, TEdit*& campo, TSpeedButton*& botao,
                     TLabel*& descricao, const char* nCampo, const char* nBotao) {
        // Fills the members passed by reference. Labels sit 3 pixels below the field's top to line
        // up with its text: a row at 18 has its labels at 21.
        lbl = Make<TLabel>(this, pai, std::string("Label_") + nCampo).Caption(rotulo).Bounds(8, y + 3, 100, 13);
        campo = Make<TEdit>(this, pai, nCampo).Bounds(110, y, 80, 21);
        botao = Make<TSpeedButton>(this, pai, nBotao).Caption("...").Bounds(192, y, 22, 21);
        descricao = Make<TLabel>(this, pai, std::string("L_") + nCampo).Bounds(218, y + 3, 270, 13);
    };
    // FormShow relies on this height: hiding the panel shortens the form by the same 157 pixels,
    // from 399 to 242. Change the three numbers together.
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(157);
    GroupBox1 = Make<TGroupBox>(this, Panel1, "GroupBox1").Caption("Título a Pagar").Align(alClient);
    linha(GroupBox1, "Conta Contábil", 18, Label_EmpenhoPagar, Edit5, SpeedButton4, L_EmpenhoPagar, "Edit5",
          "SpeedButton4");
    linha(GroupBox1, "Objeto de Custo", 42, Label_ObjetoPagar, Edit1, SpeedButton17, L_ObjetoPagar, "Edit1",
          "SpeedButton17");
    Label_ObsPagar = Make<TLabel>(this, GroupBox1, "Label_ObsPagar").Caption("Observação").Bounds(8, 69, 100, 13);
    Memo1 = Make<TMemo>(this, GroupBox1, "Memo1").Bounds(110, 66, 378, 48);
    Memo1->MaxLength = 1024;
    Label_VencimentoPagar =
        Make<TLabel>(this, GroupBox1, "Label_VencimentoPagar").Caption("Vencimento").Bounds(8, 123, 100, 13);
    Vencimento_Pagar = Make<TDateTimePicker>(this, GroupBox1, "Vencimento_Pagar").Bounds(110, 120, 95, 21);

    // Aligned to the top like Panel1, so it moves up when that one is hidden.
    Panel2 = Make<TPanel>(this, this, "Panel2").Align(alTop).Height(182);
    GroupBox2 = Make<TGroupBox>(this, Panel2, "GroupBox2").Caption("Título a Receber").Align(alClient);
    linha(GroupBox2, "Empenho", 18, Label_EmpenhoReceber, Edit4, SpeedButton3, L_EmpenhoReceber, "Edit4",
          "SpeedButton3");
    linha(GroupBox2, "Objeto de Custo", 42, Label_ObjetoReceber, Edit2, SpeedButton1, L_ObjetoReceber, "Edit2",
          "SpeedButton1");
    linha(GroupBox2, "Espécie Cobrança", 66, Label_Especie, Edit3, SpeedButton2, L_Especie, "Edit3", "SpeedButton2");
    Label_VencimentoReceber =
        Make<TLabel>(this, GroupBox2, "Label_VencimentoReceber").Caption("Vencimento").Bounds(8, 93, 100, 13);
    Vencimento_Receber = Make<TDateTimePicker>(this, GroupBox2, "Vencimento_Receber").Bounds(110, 90, 95, 21);
    Label_ObsReceber = Make<TLabel>(this, GroupBox2, "Label_ObsReceber").Caption("Observação").Bounds(8, 117, 100, 13);
    Memo2 = Make<TMemo>(this, GroupBox2, "Memo2").Bounds(110, 114, 378, 48);
    Memo2->MaxLength = 1024;

    // Proposals are loaded on show and not here, since they depend on the bill the browse stands
    // on at that moment.
    OnShow = rtl::Bind(this, &Self::FormShow);
    Edit1->OnExit = rtl::Bind(this, &Self::Edit1Exit);
    Edit2->OnExit = rtl::Bind(this, &Self::Edit2Exit);
    Edit3->OnExit = rtl::Bind(this, &Self::Edit3Exit);
    Edit4->OnExit = rtl::Bind(this, &Self::Edit4Exit);
    Edit5->OnExit = rtl::Bind(this, &Self::Edit5Exit);
    SpeedButton17->OnClick = rtl::Bind(this, &Self::SpeedButton17Click);
    SpeedButton1->OnClick = rtl::Bind(this, &Self::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    SpeedButton3->OnClick = rtl::Bind(this, &Self::SpeedButton3Click);
    SpeedButton4->OnClick = rtl::Bind(this, &Self::SpeedButton4Click);
    // Pairs each code field with its own lookup button; a wrong pair would make F3 fill another
    // field.
    const std::pair<TEdit*, TSpeedButton*> f3[] = {
        {Edit1, SpeedButton17}, {Edit2, SpeedButton1}, {Edit3, SpeedButton2}, {Edit4, SpeedButton3}, {Edit5, SpeedButton4}};
    for (auto [campo, botao] : f3) {
        // A plain copy, because C++17 doesn't let a lambda capture a structured binding. The
        // handler keeps the button pointer, not the loop variable.
        TSpeedButton* b = botao;
        campo->OnKeyDown = [this, b](rtl::TObject*, Word& Key, TShiftState) { F3(b, Key); };
    }
    Vencimento_Pagar->OnExit = rtl::Bind(this, &Self::Vencimento_PagarExit);
    Vencimento_Receber->OnExit = rtl::Bind(this, &Self::Vencimento_ReceberExit);
    B_OK->OnClick = rtl::Bind(this, &Self::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &Self::B_CancelaClick);
}

// Gives 0 when there is no browse.
double TF_Fretes_CTRC_Titulo::Empresa() const { return F_Fretes_CTRC ? F_Fretes_CTRC->Empresa() : 0; }

// True only with the query open, a row found and the flag at 1, so a bill without a known cargo
// nature asks for no payable title.
bool TF_Fretes_CTRC_Titulo::IncluiTituloPagar() const {
    return Q_NaturezaCarga->Active() && !Q_NaturezaCarga->IsEmpty() && Numero(*Q_NaturezaCarga, "INCLUI_TITULO_PAGAR") == 1;
}

// The Enabled test keeps F3 from opening the lookup of a locked field.
void TF_Fretes_CTRC_Titulo::F3(vcl::TSpeedButton* botao, vcl::Word& Key) {
    if (Key == vcl::VK_F3 && botao->Enabled()) botao->Click();
}

// The order matters: chart mode, company proposals, cargo nature overrides, descriptions and
// validation, then visibility. Each step uses or replaces what the earlier ones left in the
// fields.
void TF_Fretes_CTRC_Titulo::FormShow(rtl::TObject*) {
    TF_Fretes_CTRC& browse = *F_Fretes_CTRC;
    const rtl::Variant plano = U_KORVA::RetornaConfiguracao("plano_contas_unificado");
    // A missing or non-numeric setting counts as 0, the separate commitments mode. It must be read
    // before the exits run, since they choose their queries by it.
    plano_contas_unificado = plano.IsNullOrEmpty() ? 0 : int(rtl::StrToFloatDef(rtl::Trim(rtl::VarToStr(plano)), 0));
    Label_EmpenhoReceber->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");

    const double idFrete = Numero(*browse.Q_Fretes, "ID_FRETE_CTRC");
    // Company-wide proposals, the weakest source: the cargo nature may replace them below. Without
    // a parameters row the fields are left as they were, the receivable due date included.
    auto par = Le(
        "SELECT /*PRG# 14960*/ OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE,"
        " EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    par->ParamByName("EMPRESA").SetAsFloat(Empresa());
    par->Open();
    if (!par->IsEmpty()) {
        Edit2->SetText(Texto(*par, "OBJETO_CUSTO_RECEBER_FRETE"));
        Edit3->SetText(Texto(*par, "ESPECIE_COBRANCA_FRETE"));
        Vencimento_Receber->SetDate(rtl::DateOf(browse.vencimento_receber));
        Edit5->SetText(Texto(*par, "EMPENHO_FRETE"));
        // Reads the bill as stored in the table, not the browse's record. The joins need both
        // sender and recipient with a known state; if either is lacking there is no row and Edit4
        // gets no proposal here.
        auto regioes = Le(
            "SELECT /*PRG# 14960*/ ER.CODIGO_REGIAO_UF REGIAO_REMETENTE, ED.CODIGO_REGIAO_UF REGIAO_DESTINATARIO"
            "  FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.ENTIDADE R, KORVA_VEN.ENTIDADE D, KORVA_MAT.ESTADO ER,"
            "       KORVA_MAT.ESTADO ED"
            " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC AND R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
            "   AND D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO AND ER.UF = R.UF AND ED.UF = D.UF");
        regioes->ParamByName("ID_FRETE_CTRC").SetAsFloat(idFrete);
        regioes->Open();
        // The sender's region alone picks the receivable account: "DE" takes
        // EMPENHO_RECEBER_DE_FRETE, and any other region takes EMPENHO_RECEBER_FE_FRETE. The trim
        // allows for a padded code.
        if (!regioes->IsEmpty())
            Edit4->SetText(Texto(*par, rtl::Trim(Texto(*regioes, "REGIAO_REMETENTE")) == "DE" ? "EMPENHO_RECEBER_DE_FRETE"
                                                                                             : "EMPENHO_RECEBER_FE_FRETE"));
    }

    Q_NaturezaCarga->Close();
    Q_NaturezaCarga->ParamByName("ID_NATUREZA_CARGA").SetAsFloat(Numero(*browse.MainTable, "ID_NATUREZA_CARGA"));
    Q_NaturezaCarga->Open();
    // Ties each field to the cargo nature column that may fix it. The two cost objects also record
    // the fact in a flag, which verifica_conta_contabil consults; the commitments have no such
    // flag.
    const struct {
        vcl::TEdit* Campo;
        vcl::TSpeedButton* Botao;
        const char* Coluna;
        bool* Fixo;
    } fixos[] = {{Edit5, SpeedButton4, "CODIGO_EMPENHO_PAGAR", nullptr},
                 {Edit1, SpeedButton17, "OBJETO_CUSTO_PAGAR", &objetoPagarFixo_},
                 {Edit4, SpeedButton3, "CODIGO_EMPENHO_RECEBER", nullptr},
                 {Edit2, SpeedButton1, "OBJETO_CUSTO_RECEBER", &objetoReceberFixo_}};
    for (const auto& f : fixos) {
        // Null means the clerk may choose. A field that isn't fixed is explicitly unlocked, so a
        // lock from an earlier bill doesn't linger when the dialog is shown again.
        const bool fixo = !Q_NaturezaCarga->IsEmpty() && !Q_NaturezaCarga->FieldByName(f.Coluna).IsNull();
        if (fixo) f.Campo->SetText(Texto(*Q_NaturezaCarga, f.Coluna));
        Trava(f.Campo, f.Botao, fixo);
        // Must be set before the exits below, because those of Edit4 and Edit5 may reach
        // verifica_conta_contabil, which would otherwise overwrite a fixed cost object.
        if (f.Fixo) *f.Fixo = fixo;
    }

    // Called by hand, since filling a field from code doesn't leave it. They fetch the
    // descriptions and drop codes that no longer exist. Cost objects go first: under the unified
    // chart the account exits that follow may still replace or clear them.
    Edit1Exit(Edit1);
    Edit2Exit(Edit2);
    Edit3Exit(Edit3);
    Edit4Exit(Edit4);
    Edit5Exit(Edit5);

    // Two reasons can bring the dialog up: titles are to be generated, or Q_Verifica_Coligada has
    // a row. If neither holds, the panels keep the state they had.
    const bool gerarTitulo = freight_detail::ConfiguracaoUm("gerar_titulo_frete_ctrc");
    if (gerarTitulo || !browse.Q_Verifica_Coligada->IsEmpty()) {
        const bool pagar = IncluiTituloPagar();
        Panel1->SetVisible(pagar);
        // Both heights assume the receivable group takes its usual place; the 157 between them is
        // Panel1.
        Height = pagar ? 399 : 242;
        // Without title generation there is no receivable side and no payable due date. What
        // remains of the first group describes an inbound invoice, hence the caption change below.
        Panel2->SetVisible(gerarTitulo);
        Label_VencimentoPagar->SetVisible(gerarTitulo);
        Vencimento_Pagar->SetVisible(gerarTitulo);
        if (gerarTitulo) {
            Vencimento_Pagar->SetDate(rtl::DateOf(browse.vencimento_pagar));
            GroupBox1->SetCaption("Título a Pagar");
        } else {
            GroupBox1->SetCaption("Nota de Entrada");
            Height = 242;
        }
    }
    // Comes last because it overrides the choice above: with rows in Q_Terceiros only the
    // receivable group is shown. Hiding Panel1 also makes B_OKClick send blank payable values.
    if (!browse.Q_Terceiros->IsEmpty()) {
        Panel1->SetVisible(false);
        Panel2->SetVisible(true);
        Height = 239;
    }
}

// ---- exits ---------------------------------------------------------------------------

void TF_Fretes_CTRC_Titulo::ObjetoExit(vcl::TEdit* campo, vcl::TLabel* descricao) {
    // Blank is allowed and isn't looked up.
    if (rtl::Trim(campo->Text()).empty()) return;
    const rtl::Variant d = U_KORVA::RetornaCampo("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "",
                                                 rtl::Variant(rtl::Trim(campo->Text())));
    // An unknown code is wiped together with its description, so a code that stays in the field
    // was found in the table.
    if (d.IsNull()) {
        campo->SetText("");
        descricao->SetCaption("");
    } else {
        descricao->SetCaption(rtl::VarToStr(d));
    }
}

void TF_Fretes_CTRC_Titulo::Edit1Exit(rtl::TObject*) { ObjetoExit(Edit1, L_ObjetoPagar); }
void TF_Fretes_CTRC_Titulo::Edit2Exit(rtl::TObject*) { ObjetoExit(Edit2, L_ObjetoReceber); }

void TF_Fretes_CTRC_Titulo::Edit3Exit(rtl::TObject*) {
    // Same rule as the cost object: blank passes, an unknown code is cleared.
    if (rtl::Trim(Edit3->Text()).empty()) return;
    const rtl::Variant d = U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "",
                                                 rtl::Variant(rtl::Trim(Edit3->Text())));
    if (d.IsNull()) {
        Edit3->SetText("");
        L_Especie->SetCaption("");
    } else {
        L_Especie->SetCaption(rtl::VarToStr(d));
    }
}

// Validates a commitment or account in three steps: it must exist, under the unified chart it
// settles the cost object of its side, and it should be active and enabled for finance. The side
// is "P" for payable and "R" for receivable, and picks which cost object is touched.
void TF_Fretes_CTRC_Titulo::EmpenhoExit(vcl::TEdit* campo, vcl::TLabel* descricao, const std::string& lado) {
    if (rtl::Trim(campo->Text()).empty()) return;
    const rtl::Variant d = U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                                 rtl::Variant(rtl::Trim(campo->Text())));
    // Returning here keeps an unknown code from reaching the account checks.
    if (d.IsNull()) {
        campo->SetText("");
        descricao->SetCaption("");
        return;
    }
    descricao->SetCaption(rtl::VarToStr(d));
    const double codigo = CodigoDe(campo);
    if (plano_contas_unificado == 1) verifica_conta_contabil(lado, codigo);
    double ativo = 0, financeiro = 0;
    const bool contas = plano_contas_unificado != 0;
    // With a chart of accounts the code must also be an account of the company, or of one it is a
    // branch of, and have no child accounts. When no such account is found both values stay 0, so
    // both warnings appear.
    if (contas) {
        auto q = Le(std::string("SELECT /*PRG# 14960*/ NVL(E.ATIVO, 0) ATIVO, NVL(E.TIPO_EMPENHO_FINANCEIRO, '0')"
                                " TIPO_EMPENHO_FINANCEIRO FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C"
                                " WHERE E.CODIGO_EMPENHO = :CODIGO AND C.CONTA = E.CODIGO_EMPENHO AND ") +
                    kContaDaEmpresa + " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0");
        q->ParamByName("CODIGO").SetAsFloat(codigo);
        q->ParamByName("EMPRESA").SetAsFloat(Empresa());
        q->Open();
        if (!q->IsEmpty()) {
            ativo = Numero(*q, "ATIVO");
            financeiro = rtl::StrToFloatDef(Texto(*q, "TIPO_EMPENHO_FINANCEIRO"), 0);
        }
    } else {
        auto q = Le("SELECT /*PRG# 14960*/ NVL(ATIVO, 0) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, '0') TIPO_EMPENHO_FINANCEIRO"
                    " FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO");
        q->ParamByName("CODIGO").SetAsFloat(codigo);
        q->Open();
        // Read without an empty test because the lookup above has already found this code in the
        // same table.
        ativo = Numero(*q, "ATIVO");
        financeiro = rtl::StrToFloatDef(Texto(*q, "TIPO_EMPENHO_FINANCEIRO"), 0);
    }
    // The warnings leave the code in place and put the cursor back on it. They are independent, so
    // an inactive code that is also not enabled for finance shows both. CanFocus is needed because
    // FormShow calls this too, when the field may be locked or hidden.
    if (ativo == 0) {
        vcl::MessageDlg(contas ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", vcl::mtWarning, {vcl::mbOK});
        if (campo->CanFocus()) campo->SetFocus();
    }
    if (financeiro == 0) {
        vcl::MessageDlg(contas ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
                        vcl::mtWarning, {vcl::mbOK});
        if (campo->CanFocus()) campo->SetFocus();
    }
}

void TF_Fretes_CTRC_Titulo::Edit4Exit(rtl::TObject*) { EmpenhoExit(Edit4, L_EmpenhoReceber, "R"); }
void TF_Fretes_CTRC_Titulo::Edit5Exit(rtl::TObject*) { EmpenhoExit(Edit5, L_EmpenhoPagar, "P"); }

// Adjusts the cost object of one side to the account just chosen, and stores the account's
// internal code in contaPagar_ or contaReceber_ for PesquisaObjeto to use.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(const std::string& tipo, double codigo_empenho) {
    const bool pagar = tipo == "P";
    // A cost object fixed by the cargo nature outranks the account. The stored account isn't
    // refreshed in that case, but its lookup can't be opened either, since Trava disabled the
    // button.
    if (pagar ? objetoPagarFixo_ : objetoReceberFixo_) return;
    vcl::TEdit* campo = pagar ? Edit1 : Edit2;
    vcl::TSpeedButton* botao = pagar ? SpeedButton17 : SpeedButton1;
    vcl::TLabel* descricao = pagar ? L_ObjetoPagar : L_ObjetoReceber;
    // One row tells whether the account uses cost centres, how many cost objects are linked to it,
    // and the lowest of their codes. With a count of 1 the lowest is the only one, which is what
    // the first branch below relies on.
    auto q = Le(std::string(
                    "SELECT /*PRG# 14960*/ C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
                    " (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                    "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
                    " (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                    "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO"
                    "  FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND ") +
                kContaDaEmpresa);
    q->ParamByName("CONTA").SetAsFloat(codigo_empenho);
    q->ParamByName("EMPRESA").SetAsFloat(Empresa());
    q->Open();
    // An account that isn't found counts as having no cost centre, so it ends in the last branch:
    // cost object cleared and locked.
    const double centro = q->IsEmpty() ? 0 : Numero(*q, "POSSUI_CENTRO_CUSTO");
    const double objetos = q->IsEmpty() ? 0 : Numero(*q, "POSSUI_OBJETO_CUSTO");
    (pagar ? contaPagar_ : contaReceber_) = q->IsEmpty() ? 0 : Numero(*q, "CODIGO_CONTA_CONTABIL");
    // Three outcomes. A cost centre with exactly one linked object fills that object in and locks
    // it; a cost centre with none or several leaves the choice to the clerk; without a cost centre
    // the field is emptied and locked.
    if (centro == 1 && objetos == 1) {
        campo->SetText(Texto(*q, "CODIGO_OBJETO_CUSTO"));
        // Setting the text triggers no exit, so the description is fetched explicitly.
        ObjetoExit(campo, descricao);
        campo->ReadOnly = true;
        botao->SetEnabled(false);
    } else if (centro != 0) {
        // Needed when the previous account had locked the field. The code already in it is kept.
        campo->ReadOnly = false;
        botao->SetEnabled(true);
    } else {
        campo->SetText("");
        descricao->SetCaption("");
        campo->ReadOnly = true;
        botao->SetEnabled(false);
    }
}

// ---- lookups -----------------------------------------------------------------------------

void TF_Fretes_CTRC_Titulo::PesquisaObjeto(vcl::TEdit* campo, vcl::TEdit* empenho, const std::string& lado) {
    std::string sql =
        "SELECT /*PRG# 14960*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\""
        "  FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1";
    if (plano_contas_unificado == 1) {
        // The commitment must be a number here; an empty one stops the lookup.
        const double conta = rtl::StrToFloat(rtl::Trim(empenho->Text()));
        // Run again because the account may have changed since its last exit; the line below reads
        // the code this call stores. It can also fill or clear the cost object before the list
        // opens.
        verifica_conta_contabil(lado, conta);
        const double contaContabil = lado == "P" ? contaPagar_ : contaReceber_;
        auto n = Le("SELECT COUNT(*) N FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_CONTA_CONTABIL = :C");
        n->ParamByName("C").SetAsFloat(contaContabil);
        n->Open();
        // Only several linked objects narrow the list: with 3 links the clerk sees at most those
        // 3, with none he sees the active objects unfiltered.
        if (Numero(*n, "N") > 1)
            sql += " AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_FIS.CONTA_CONTABIL C"
                   " WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL"
                   " AND C.CODIGO_CONTA_CONTABIL = " +
                   rtl::FloatToStr(contaContabil) + " AND C.CONTA = " + rtl::FloatToStr(conta) + ")";
    }
    const rtl::Variant r = freight_detail::Pesquisa2().Open(sql, 1, 2, 2, pgWordSearch);
    // No choice made: the field keeps what it had.
    if (r.IsNull()) return;
    campo->SetText(rtl::VarToStr(r));
    // The field itself tells which description goes with it; anything but Edit1 is taken as the
    // receivable side.
    ObjetoExit(campo, campo == Edit1 ? L_ObjetoPagar : L_ObjetoReceber);
}

void TF_Fretes_CTRC_Titulo::PesquisaEmpenho(vcl::TEdit* campo) {
    // Lists only what EmpenhoExit would accept without its warnings, active and enabled for
    // finance.
    std::string sql =
        "SELECT /*PRG# 14960*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""
        "  FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G"
        " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')"
        "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = '1'";
    // The same account rule as in EmpenhoExit, with the company written into the text because the
    // lookup receives finished SQL with no parameters to fill.
    if (plano_contas_unificado == 1)
        sql += " AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO"
               " AND (C.CODIGO_EMPRESA = " + rtl::FloatToStr(Empresa()) +
               " OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI"
               " WHERE FI.CODIGO_EMPRESA_FILIAL = " + rtl::FloatToStr(Empresa()) +
               ")) AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)";
    // Added last, after the optional condition, which still belongs to the WHERE clause. Column 2
    // is the code.
    sql += " ORDER BY 2";
    const rtl::Variant r = freight_detail::Pesquisa2().Open(sql, 2, 1, 2, pgWordSearch);
    if (r.IsNull()) return;
    campo->SetText(rtl::VarToStr(r));
    // The exit does the rest: description, warnings and, under the unified chart, the cost object.
    campo == Edit4 ? Edit4Exit(campo) : Edit5Exit(campo);
}

// Each cost object lookup needs the account of its own side: Edit1 goes with Edit5 and "P", Edit2
// with Edit4 and "R".
void TF_Fretes_CTRC_Titulo::SpeedButton17Click(rtl::TObject*) { PesquisaObjeto(Edit1, Edit5, "P"); }
void TF_Fretes_CTRC_Titulo::SpeedButton1Click(rtl::TObject*) { PesquisaObjeto(Edit2, Edit4, "R"); }
void TF_Fretes_CTRC_Titulo::SpeedButton3Click(rtl::TObject*) { PesquisaEmpenho(Edit4); }
void TF_Fretes_CTRC_Titulo::SpeedButton4Click(rtl::TObject*) { PesquisaEmpenho(Edit5); }

void TF_Fretes_CTRC_Titulo::SpeedButton2Click(rtl::TObject*) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(
        "SELECT /*PRG# 14960*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA", 1,
        2, 2, pgWordSearch);
    if (r.IsNull()) return;
    Edit3->SetText(rtl::VarToStr(r));
    // Brings in the description, as leaving the field would.
    Edit3Exit(Edit3);
}

// ---- due dates and the buttons -----------------------------------------------------------

// The field holds a day without time, so today is also before the server's now.
void TF_Fretes_CTRC_Titulo::VencimentoExit(vcl::TDateTimePicker* campo) {
    // With the server at 14:00 on the 10th, a due date of the 10th is midnight and is refused; the
    // 11th passes.
    if (rtl::DateOf(campo->Date()) < U_KORVA::RetornaDataServidor()) {
        vcl::MessageDlg("Data Inválida para o Vencimento", vcl::mtInformation, {vcl::mbOK});
        if (campo->CanFocus()) campo->SetFocus();
    }
}

void TF_Fretes_CTRC_Titulo::Vencimento_PagarExit(rtl::TObject*) { VencimentoExit(Vencimento_Pagar); }
void TF_Fretes_CTRC_Titulo::Vencimento_ReceberExit(rtl::TObject*) { VencimentoExit(Vencimento_Receber); }

// Hands the answers over through the browse's fields, which the browse can read once the dialog
// has closed with OK.
void TF_Fretes_CTRC_Titulo::B_OKClick(rtl::TObject*) {
    TF_Fretes_CTRC& browse = *F_Fretes_CTRC;
    // A hidden payable group was not asked for: its proposed commitment must
    // not make the bill an inbound invoice and a payable title.
    const bool pagar = Panel1->Visible();
    // Payable texts go out blank when the group is hidden, even if the fields behind it were
    // filled by FormShow.
    browse.objeto_custo = pagar ? Edit1->Text() : std::string();
    browse.observacao = pagar ? Memo1->Text() : std::string();
    browse.observacao_receber = Memo2->Text();
    // The due dates are passed on whether or not their groups are shown, with any time of day
    // removed.
    browse.vencimento_pagar = rtl::DateOf(Vencimento_Pagar->Date());
    browse.objeto_custo_receber = Edit2->Text();
    browse.especie_cobranca_receber = Edit3->Text();
    browse.vencimento_receber = rtl::DateOf(Vencimento_Receber->Date());
    browse.empenho_receber = Edit4->Text();
    browse.empenho_pagar = pagar ? Edit5->Text() : std::string();
    // Setting the result closes the modal dialog (the base's close would
    // give Cancel).
    SetModalResult(vcl::mrOk);
}

// The browse's fields keep the values they had before the dialog opened.
void TF_Fretes_CTRC_Titulo::B_CancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }
