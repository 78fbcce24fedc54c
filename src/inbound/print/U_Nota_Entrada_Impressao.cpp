/*
 * Edits the customer, rural property and carrier of the invoice record handed in, within one edit
 * session: FormShow opens it, OK posts and applies it, Cancel drops it. Each of the three rows has
 * an edit, a lookup button and a name. The button and F3 lead to the same click handler, which
 * stores the chosen code and then calls the edit's exit handler to refresh the name. The billing
 * method, read again by each handler that needs it, decides which rows show, which property table
 * is used and whether a customer is required.
 */
#include "inbound/print/U_Nota_Entrada_Impressao.h"

#include <initializer_list>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/EditBase.h"
#include "inbound/print/Comum.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace ip = inbound_print;

namespace {

// The two billing methods treated apart. With any other value FormShow hides the property row and
// leaves customer and carrier.
constexpr const char* kMetodoCooperativa = "METODO_A";
constexpr const char* kMetodoSemCliente = "METODO_C";

// The rows of the dialog: the first one's box at kPrimeiraLinha, one under
// the other kLinha apart, the dialog kAltura tall with all three.
constexpr int kPrimeiraLinha = 44;
// The constructor's fixed tops (44, 70, 96) follow the same spacing, 44 + 26 = 70 and 70 + 26 =
// 96, so a change here must be made there too.
constexpr int kLinha = 26;
constexpr int kAltura = 170;

// With soHabilitado false the click handler runs even while the button is disabled, as the
// carrier's F3 does; the customer and the property pass true.
void F3(vcl::TSpeedButton* botao, vcl::Word Key, bool soHabilitado) {
    if (Key == vcl::VK_F3 && (!soHabilitado || botao->Enabled())) botao->Click();
}

}  // namespace

TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(rtl::TComponent* AOwner, db::TQuery* Nota)
    : TFilter(AOwner), Q_Nota_Entrada(Nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Impressao;
    SetName("F_Nota_Entrada_Impressao");
    SetCaption("Impressão");
    Width = 470;
    Height = kAltura;
    DS_Nota_Entrada = Make<db::TDataSource>(this, "DS_Nota_Entrada").Get();
    // The data source only points at the caller's query, so what is typed in the bound edits goes
    // into the caller's own current record.
    DS_Nota_Entrada->SetDataSet(Nota);

    auto botao = [&](const char* nome, int top) {
        return Make<TSpeedButton>(this, this, nome).Caption("...").Bounds(190, top, 22, 21).Get();
    };
    Label2 = Make<TLabel>(this, this, "Label2").Caption("Cliente").Bounds(8, 47, 90, 13);
    DBEdit1 = Make<TDBEdit>(this, this, "DBEdit1").Bounds(100, 44, 88, 21);
    DBEdit1->SetDataSource(DS_Nota_Entrada);
    DBEdit1->SetDataField("CODIGO_CLIENTE");
    b_Cliente = botao("b_Cliente", 44);
    DBText1 = Make<TDBText>(this, this, "DBText1").Bounds(216, 47, 240, 13);
    DBText1->SetDataSource(DS_Nota_Entrada);
    DBText1->SetDataField("RAZAO_SOCIAL_CLIENTE");
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Propriedade").Bounds(8, 73, 90, 13);
    // A plain edit, unlike the customer's and the carrier's: its text reaches the record only
    // through Edit_PropriedadeExit or B_OKClick.
    Edit_Propriedade = Make<TEdit>(this, this, "Edit_Propriedade").Bounds(100, 70, 88, 21);
    b_propriedade = botao("b_propriedade", 70);
    Lb_Propriedade = Make<TLabel>(this, this, "Lb_Propriedade").Caption("-").Bounds(216, 73, 240, 13);
    Label3 = Make<TLabel>(this, this, "Label3").Caption("Transportadora").Bounds(8, 99, 90, 13);
    DBEdit2 = Make<TDBEdit>(this, this, "DBEdit2").Bounds(100, 96, 88, 21);
    DBEdit2->SetDataSource(DS_Nota_Entrada);
    DBEdit2->SetDataField("SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = botao("b_transportadora", 96);
    Lb_Transportadora = Make<TLabel>(this, this, "Lb_Transportadora").Caption("-").Bounds(216, 99, 240, 13);

    OnShow = rtl::Bind(this, &Self::FormShow);
    b_Cliente->OnClick = rtl::Bind(this, &Self::b_ClienteClick);
    b_propriedade->OnClick = rtl::Bind(this, &Self::b_propriedadeClick);
    b_transportadora->OnClick = rtl::Bind(this, &Self::b_transportadoraClick);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    Edit_Propriedade->OnExit = rtl::Bind(this, &Self::Edit_PropriedadeExit);
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit1->OnKeyDown = rtl::Bind(this, &Self::DBEdit1KeyDown);
    Edit_Propriedade->OnKeyDown = rtl::Bind(this, &Self::Edit_PropriedadeKeyDown);
    DBEdit2->OnKeyDown = rtl::Bind(this, &Self::DBEdit2KeyDown);
    B_OK->OnClick = rtl::Bind(this, &Self::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &Self::B_CancelaClick);
}

void TF_Nota_Entrada_Impressao::FormShow(rtl::TObject*) {
    // The carrier's name is a plain label filled by a lookup, so it has to be fetched once here.
    // The customer's name needs no such call, because DBText1 shows a field of the record.
    DBEdit2Exit(DBEdit2);
    const std::string metodo = ip::MetodoFaturamento();
    const std::string propriedade = Q_Nota_Entrada->FieldByName("ID_PROPRIEDADE_RURAL").AsString();
    if (metodo == kMetodoCooperativa) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label1, Edit_Propriedade, b_propriedade, Lb_Propriedade})
            c->SetVisible(true);
        Lb_Propriedade->SetCaption("-");
        Edit_Propriedade->SetText(propriedade);
        // Setting the text in code runs no exit event, so the handler is called directly to show
        // the address of the stored property.
        Edit_PropriedadeExit(Edit_Propriedade);
    } else if (metodo == kMetodoSemCliente) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label2, DBEdit1, b_Cliente, DBText1})
            c->SetVisible(false);
        Edit_Propriedade->SetText(propriedade);
    } else {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label1, Edit_Propriedade, b_propriedade, Lb_Propriedade})
            c->SetVisible(false);
        // The empty text also counts on OK: B_OKClick then stores null as the invoice's property.
        Edit_Propriedade->SetText("");
    }
    // The rows shown follow one another and the dialog ends under the last:
    // a hidden row leaves no empty row.
    vcl::TControl* const linhas[][4] = {{Label2, DBEdit1, b_Cliente, DBText1},
                                        {Label1, Edit_Propriedade, b_propriedade, Lb_Propriedade},
                                        {Label3, DBEdit2, b_transportadora, Lb_Transportadora}};
    int topo = kPrimeiraLinha;
    for (const auto& linha : linhas) {
        // The edit's visibility stands for its whole row, since the branches above switch the four
        // controls together.
        if (!linha[1]->Visible()) continue;
        linha[0]->Top = linha[3]->Top = topo + 3;
        linha[1]->Top = linha[2]->Top = topo;
        topo += kLinha;
    }
    // Three rows leave topo at 44 + 78 = 122 and the height at 170. With one row hidden topo is
    // 96, so the height is 170 - (122 - 96) = 144.
    Height = kAltura - (kPrimeiraLinha + 3 * kLinha - topo);
    // The handlers assign fields directly, which needs the record in edit state, and OK and Cancel
    // test for that state. It comes last because the exit handlers called above under these
    // methods only read the record.
    Q_Nota_Entrada->Edit();
}

void TF_Nota_Entrada_Impressao::b_ClienteClick(rtl::TObject*) {
    // A speed button takes no focus when clicked. Moving it to the row's edit makes the edit being
    // left run its exit handler before the lookup opens.
    DBEdit1->SetFocus();
    // The result is the second column, the code, while the search runs over the first, the name.
    // Whoever reorders the columns must change the 2 as well.
    const rtl::Variant v = ip::Pesquisa(
        this,
        "SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", cgc \"CGC\", nome_fantazia \"Fantasia\""
        " FROM KORVA_FIN.CLIENTE",
        2);
    if (v.IsNull()) return;
    Q_Nota_Entrada->FieldByName("CODIGO_CLIENTE").SetValue(v);
    DBEdit1Exit(DBEdit1);
}

// Stores the name in the record, where DBText1 picks it up, so name and code are posted together.
// b_ClienteClick calls it too, since a value set in code triggers no exit.
void TF_Nota_Entrada_Impressao::DBEdit1Exit(rtl::TObject*) {
    Q_Nota_Entrada->FieldByName("RAZAO_SOCIAL_CLIENTE")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "Razao_Social", "CODIGO_CLIENTE", "",
                                        Q_Nota_Entrada->FieldByName("CODIGO_CLIENTE").Value()));
}

void TF_Nota_Entrada_Impressao::b_propriedadeClick(rtl::TObject*) {
    Edit_Propriedade->SetFocus();
    rtl::Variant v;
    if (ip::MetodoFaturamento() == kMetodoCooperativa) {
        std::string sql = "SELECT endereco \"Endereço\", id_propriedade_rural \"Código\" FROM KORVA_COOP.PROPRIEDADE_RURAL";
        ip::ValoresPesquisa valores;
        const db::TField& cliente = Q_Nota_Entrada->FieldByName("CODIGO_CLIENTE");
        // With a customer on the record only the properties of that customer's entity are offered;
        // without one the statement stays unfiltered and no parameter is bound.
        if (!cliente.IsNull()) {
            sql += " WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE)";
            valores.emplace_back("CODIGO_CLIENTE", cliente.Value());
        }
        v = ip::Pesquisa(this, sql, 2, valores);
    } else {
        // Under the other methods the properties come from another schema, are listed by
        // description and don't depend on the customer.
        v = ip::Pesquisa(this,
                         "SELECT DESCRICAO \"Descrição\", id_propriedade_rural \"Código\" FROM KORVA_PEC.PROPRIEDADE_RURAL", 2);
    }
    if (v.IsNull()) return;
    Edit_Propriedade->SetText(rtl::VarToStr(v));
    Edit_PropriedadeExit(Edit_Propriedade);
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit(rtl::TObject*) {
    const std::string texto = rtl::Trim(Edit_Propriedade->Text());
    // The typed id as a number (a text that is not one raises the
    // conversion error), bound in the lookups.
    const rtl::Variant id = texto.empty() ? rtl::Variant() : rtl::Variant(int64_t(rtl::StrToInt(texto)));
    // Under this method only the label changes here, and the typed id goes to the record in
    // B_OKClick. The table must be the one b_propriedadeClick offers for the same method, or a
    // chosen code would show another property's text.
    if (ip::MetodoFaturamento() == kMetodoCooperativa) {
        Lb_Propriedade->SetCaption(rtl::VarToStr(
            U_KORVA::RetornaCampo("KORVA_COOP.PROPRIEDADE_RURAL", "ENDERECO", "ID_PROPRIEDADE_RURAL", "", id)));
        return;
    }
    Lb_Propriedade->SetCaption(
        rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", id)));
    // An emptied box gives a null id, which clears the property on the record.
    Q_Nota_Entrada->FieldByName("ID_PROPRIEDADE_RURAL").SetValue(id);
}

void TF_Nota_Entrada_Impressao::b_transportadoraClick(rtl::TObject*) {
    DBEdit2->SetFocus();
    const rtl::Variant v = ip::Pesquisa(
        this,
        "SELECT razao_social \"Razão Social\", sequencial_transportadora \"Código\" FROM KORVA_VEN.TRANSPORTADORA", 2);
    if (v.IsNull()) return;
    Q_Nota_Entrada->FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(v);
    DBEdit2Exit(DBEdit2);
}

// Only reads the record, which is why FormShow may call it before the record is in edit state.
void TF_Nota_Entrada_Impressao::DBEdit2Exit(rtl::TObject*) {
    Lb_Transportadora->SetCaption(rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_VEN.TRANSPORTADORA", "Razao_Social", "SEQUENCIAL_TRANSPORTADORA", "",
                              Q_Nota_Entrada->FieldByName("SEQUENCIAL_TRANSPORTADORA").Value())));
}

void TF_Nota_Entrada_Impressao::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(b_Cliente, Key, true);
}
void TF_Nota_Entrada_Impressao::Edit_PropriedadeKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(b_propriedade, Key, true);
}
void TF_Nota_Entrada_Impressao::DBEdit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(b_transportadora, Key, false);
}

void TF_Nota_Entrada_Impressao::B_OKClick(rtl::TObject*) {
    // The focused box's exit runs first, so that what was typed there counts.
    SetActiveControl(nullptr);
    db::TQuery& n = *Q_Nota_Entrada;
    // Looks the code up by itself, so a null answer means there is no such customer. The dialog
    // then stays open with the record still in edit. The method that hides the customer row skips
    // the check, as the clerk could not correct the code there.
    if (ip::MetodoFaturamento() != kMetodoSemCliente &&
        U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", "",
                              n.FieldByName("CODIGO_CLIENTE").Value())
            .IsNull()) {
        vcl::MessageDlg("Cliente não cadastrado !", vcl::mtError, {vcl::mbOK});
        return;
    }
    // A blank customer CGC is filled from the supplier's, but only through the customer table: the
    // lookup returns the CGC when a customer is registered under it and null otherwise.
    if (rtl::Trim(n.FieldByName("CGC_CLIENTE").AsString()).empty())
        n.FieldByName("CGC_CLIENTE")
            .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "CGC", "CGC", "", n.FieldByName("CGC_FORNECEDOR").Value()));
    // Written for every method, and under the cooperative one this is the only place that stores
    // it. A text that is no number raises here, before anything is posted, and the dialog stays
    // open.
    const std::string propriedade = rtl::Trim(Edit_Propriedade->Text());
    n.FieldByName("ID_PROPRIEDADE_RURAL")
        .SetValue(propriedade.empty() ? rtl::Variant() : rtl::Variant(int64_t(rtl::StrToInt(propriedade))));
    if (n.State() == db::dsEdit) {
        // Post only moves the edit into the query's cached updates; GravaTransacao then applies
        // them to the database, so the order matters.
        n.Post();
        // A failed apply drops the cached changes and shows the database's error.
        foundation_detail::GravaTransacao(&n, nullptr, false, [&n] { n.CancelUpdates(); });
    }
    SetModalResult(vcl::mrOk);
}

// Cancel discards the open edit, including the names and ids the exit handlers wrote into the
// record.
void TF_Nota_Entrada_Impressao::B_CancelaClick(rtl::TObject*) {
    // Nothing typed here may reach the invoice by a later save of the workspace.
    if (Q_Nota_Entrada->State() == db::dsEdit) Q_Nota_Entrada->Cancel();
    SetModalResult(vcl::mrCancel);
}
