// The payable titles of an inbound note.
#include <initializer_list>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/PlanoFreteTransportadora.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using foundation_detail::Consulta;

// The note's DIFAL titles: those of its DIFAL tax lines, when the company
// makes such titles (none otherwise).
std::vector<rtl::Variant> TF_Nota_Entrada_Detalhe_Novo::titulosDifal(double codigo_empresa,
                                                                     double sequencial_nota_entrada) {
    // The titles are found through the note's tax lines, so this has to run while those lines
    // still exist; once they are deleted the second query finds nothing. The keys are copied out,
    // so the list stays usable afterwards by excluiTitulosDifal.
    std::vector<rtl::Variant> titulos;
    Consulta p;
    p.Linha("select nvl(pm.gerar_titulo_pagar_difal,0)gerar_titulo_pagar_difal")
        .Linha("  from korva_mat.parametro_materiais pm")
        .Linha(" where pm.codigo_empresa = :codigo_empresa");
    p.ParamByName("codigo_empresa").SetAsFloat(codigo_empresa);
    p.Open();
    // A company without a parameter row, with a null parameter or with a value other than 1 gets
    // an empty list, and the title query is not run at all.
    if (p.IsEmpty() || p.Fields(0).AsInteger() != 1) return titulos;
    Consulta t;
    // A title counts when its tax line belongs to this note, has CODIGO_TIPO_TRIBUTACAO 4 and
    // CODIGO_TIPO_IMPOSTO 1, and carries a DIFERENCIAL_ALIQUOTA. The test is for null only, so a
    // line with a differential of 0 still brings its title in.
    t.Linha("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR T")
        .Linha(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT TE.SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .Linha("                                             FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE")
        .Linha("                                            WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("                                              AND TE.CODIGO_TIPO_TRIBUTACAO = 4")
        .Linha("                                              AND TE.DIFERENCIAL_ALIQUOTA IS NOT NULL")
        .Linha("                                              AND TE.CODIGO_TIPO_IMPOSTO = 1)");
    t.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial_nota_entrada);
    for (t.Open(); !t.Eof(); t.Next()) titulos.push_back(t.Fields(0).Value());
    return titulos;
}

// A note left without items has no DIFAL to pay: the titles found while it
// still had them go, in the caller's transaction.
void TF_Nota_Entrada_Detalhe_Novo::excluiTitulosDifal(const std::vector<rtl::Variant>& titulos) {
    // An empty list runs no statement, and a key whose row is already gone deletes nothing. A
    // failing delete throws out of the loop; since nothing is committed here, undoing the earlier
    // deletes is left to the caller's rollback.
    for (const rtl::Variant& titulo : titulos) {
        Consulta d;
        d.Linha("DELETE /*PRG #1754*/ FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
        d.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
        d.ExecSQL();
    }
}

namespace {

// The note's own titles at their amount, and the titles of other origins
// at what they compensate of the note.
const char* const kTitulos[] = {
    "SELECT /*PRG #1754*/ X.* FROM (",
    "SELECT V.*, V.VALOR VALOR_TITULO, SUM(V.VALOR) OVER () VALOR_TOTAL",
    "  FROM KORVA_FIN.V_TITULO_PAGAR V",
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
    "                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)",
    " UNION ALL",
    "SELECT V.*, VN.VALOR_PAGO VALOR_TITULO, SUM(VN.VALOR_PAGO) OVER () VALOR_TOTAL",
    "  FROM KORVA_FIN.V_TITULO_PAGAR V, KORVA_MAT.VENCIMENTOS_NOTA VN",
    " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND V.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR) X",
    " ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR"};

// DATA_VENCIMENTO fills both the original and the current due date. The currency index is read
// from the stored note, so the note's row must already be in the database, or CODIGO_INDICE
// becomes null. ORIGEM 'M' matters later: both ways of removing titles delete such a title, while
// origins 'A' and 'T' are only unlinked.
const char* const kGeraTituloPagar[] = {
    "INSERT /*PRG #1754*/ INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO,",
    "       DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO,",
    "       SEQUENCIAL_ESPECIE_TITULO, ORIGEM, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,",
    "       NUMERO_TITULO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA,",
    "       CODIGO_EMPRESA_LOCAL)",
    "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, TRUNC(:DATA_EMISSAO), :DATA_VENCIMENTO,",
    "       :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, 0, 0, 0, 0,",
    "       (SELECT PM.SEQUENCIAL_ESPECIE_DEFAULT FROM KORVA_MAT.PARAMETRO_MATERIAIS PM",
    "         WHERE PM.CODIGO_EMPRESA = :CODIGO_EMPRESA), 'M', 0, 0, :CODIGO_EMPRESA,",
    "       (SELECT N.CODIGO_INDICE FROM KORVA_MAT.NOTA_ENTRADA N",
    "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA), '.', 0,",
    "       :SEQUENCIAL_NOTA_ENTRADA, 0, 0, :CODIGO_EMPRESA_LOCAL)"};

// A freight plan goes whole: advances and contracts leave the note, the
// note's own titles are deleted.
const char* const kExcluirTitulos[] = {
    "BEGIN",
    "  FOR R IN (SELECT T.SEQUENCIAL_TITULO_PAGAR, T.ORIGEM FROM KORVA_FIN.TITULO_PAGAR T",
    "             WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "               AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
    "                                WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
    "            UNION ALL",
    "            SELECT T.SEQUENCIAL_TITULO_PAGAR, T.ORIGEM FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.VENCIMENTOS_NOTA VN",
    "             WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "               AND T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR) LOOP",
    "    IF R.ORIGEM IN ('A', 'T') THEN",
    "      UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL",
    "       WHERE SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR;",
    "      DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA",
    "       WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "         AND SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR;",
    "    ELSE",
    "      DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR;",
    "    END IF;",
    "  END LOOP;",
    "END;"};

}  // namespace

// Loads the SQL of the tab's queries, creates the update object, data source, grid view and stored
// procedure, and ties the events. It has to run before the other title methods, which use these
// objects without testing that they exist. The handlers are bound before the list is opened, so
// the first open already formats the fields and sets the buttons.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTitulos() {
    Q_Titulo_Pagar->SQL().Clear();
    for (const char* l : kTitulos) Q_Titulo_Pagar->SQL().Add(l);
    Upd_Titulo_Pagar = vcl::Make<db::TUpdateSQL>(this, "Upd_Titulo_Pagar");
    // The list is a union over a view, which gives the dataset no single table to write to, so the
    // update object supplies the statement. Only a delete is given: inserts and edits have no SQL
    // here and go through the payables screens. The OLD_ prefix asks for the key as it was read.
    Upd_Titulo_Pagar->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    Q_Titulo_Pagar->SetCachedUpdates(true);
    Q_Titulo_Pagar->SetUpdateObject(Upd_Titulo_Pagar);
    Q_Titulo_Pagar->AfterOpen = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterOpen);
    Q_Titulo_Pagar->AfterScroll = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll);
    DS_Titulo_Pagar = vcl::Make<db::TDataSource>(this, "DS_Titulo_Pagar");
    DS_Titulo_Pagar->SetDataSet(Q_Titulo_Pagar);
    // GeraTituloFreteAuto opens this query to decide whether the supplier and category have a
    // freight plan, and GeraPlanoFrete then walks the same open rows as the plan's instalments.
    Q_VerificaTransportadora->SQL().SetText(inbound_frete::kVerificaTransportadora);
    Q_ExcluirTitulos->SQL().Clear();
    for (const char* l : kExcluirTitulos) Q_ExcluirTitulos->SQL().Add(l);

    // read-only: its rows change only through the buttons; the footer sums the titles' Valor
    view_Titulo_Pagar = inbound_detalhe::ListaSomenteLeitura(
        this, grd_Titulo_Pagar, "view_Titulo_Pagar", DS_Titulo_Pagar,
        {{"Vencimento", "DATA_VENCIMENTO", 80, nullptr}, {"Título", "NUMERO_TITULO", 120, nullptr},
         {"Moeda", "CIFRA", 50, nullptr}, {"Mora Diária", "MORA_DIARIA", 80, nullptr},
         {"Multa", "MULTA", 80, nullptr}, {"Valor", "VALOR_TITULO", 100, ",0.00"}});
    b_add_vencimento->Hint = "Adiciona um novo registro";
    b_modifica_vencimento->Hint = "Edita o registro corrente";
    b_exclui_vencimento->Hint = "Exclui o registro corrente";
    b_exclui_vencimento->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick);
    b_add_vencimento->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick);
    b_modifica_vencimento->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick);
    Q_GeraTituloPagar->SQL().Clear();
    for (const char* l : kGeraTituloPagar) Q_GeraTituloPagar->SQL().Add(l);
    Q_Empenho->SQL().SetText("SELECT /*PRG #1754*/ CODIGO_EMPENHO FROM KORVA_MAT.FORNECEDOR"
                             " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    SP_ComplementoTitulo = vcl::Make<db::TStoredProc>(this, "SP_ComplementoTitulo");
    SP_ComplementoTitulo->DatabaseName = "Data_Base";
    SP_ComplementoTitulo->StoredProcName = "KORVA_FIN.COMPLEMENTO_TITULO";
    // The parameters are declared by hand, so their names must match those NumeroTitulo sets. The
    // last one is an output and holds the title number only after ExecProc.
    SP_ComplementoTitulo->Params().CreateParam(db::ftFloat, "P_SEQUENCIAL_NOTA_ENTRADA", db::ptInput);
    SP_ComplementoTitulo->Params().CreateParam(db::ftFloat, "P_COMPLEMENTO_TITULO", db::ptInput);
    SP_ComplementoTitulo->Params().CreateParam(db::ftFloat, "P_NUMERO_COMPLEMENTO", db::ptInput);
    SP_ComplementoTitulo->Params().CreateParam(db::ftString, "P_COMPLEMENTO_TITULO_NUMERO", db::ptOutput);
    // The menu and the double click press the buttons only while they are
    // enabled.
    grd_Titulo_Pagar->PopupMenu = PopupMenu3;
    Adiciona2->ShortCut = vcl::ShortCut(vcl::VK_INSERT, {});
    Modifica2->ShortCut = vcl::ShortCut(vcl::VK_RETURN, {});
    Exclui2->ShortCut = vcl::ShortCut(vcl::VK_DELETE, {vcl::ssCtrl});
    // The button pointer is captured by value because the returned handler outlives this method.
    // Going through Click means that the menu, its shortcuts and the double click run the button's
    // own handler, so a rule added there holds for them all.
    auto aperta = [](vcl::TSpeedButton* b) {
        return [b](rtl::TObject*) {
            if (b->Enabled()) b->Click();
        };
    };
    Adiciona2->OnClick = aperta(b_add_vencimento);
    Modifica2->OnClick = aperta(b_modifica_vencimento);
    Exclui2->OnClick = aperta(b_exclui_vencimento);
    view_Titulo_Pagar->OnDblClick = aperta(b_modifica_vencimento);
    ConfiguraProtocolo();
}

// The formats are set after each open because the fields are looked up in the open dataset. The
// two computed columns of the union, VALOR_TITULO and VALOR_TOTAL, are formatted together with
// those of the view.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterOpen(db::TDataSet&) {
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA"})
        inbound_detalhe::FormataCampo(Q_Titulo_Pagar, c, ",0.00");
}

// Runs on each move to another row, so the buttons follow the current title. With situation "F" it
// leaves them as they are. Otherwise it first enables by the general rule, a row present and no
// permanent ICMS credit, and then lets LimitaBotoesTitulos take away what this row forbids; in the
// reverse order the enabling would undo the limits.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll(db::TDataSet& d) {
    if (Situacao() == "F") return;
    const bool pode = d.Active() && !d.IsEmpty() && v_credito_icms_ativo_permanente == 0;
    b_exclui_vencimento->SetEnabled(pode);
    Exclui2->SetEnabled(pode);
    b_modifica_vencimento->SetEnabled(pode);
    Modifica2->SetEnabled(pode);
    LimitaBotoesTitulos();
}

// Category value 2 wins over the expense contract, the same precedence LimitaBotoesTitulos uses.
// When neither applies, the modify button keeps the state it had, and only the limits at the end
// can still turn it off.
void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {
    if (vObrigatorioTituloPagar == 2) {
        b_modifica_vencimento->SetEnabled(false);
        Modifica2->SetEnabled(false);
    } else if (contrato_despesa == 1) {
        // The contract made the instalment: it can only be looked at.
        const bool modifica = inbound_detalhe::Tem(Q_Titulo_Pagar) && v_credito_icms_ativo_permanente == 0;
        b_modifica_vencimento->SetEnabled(modifica);
        Modifica2->SetEnabled(modifica);
    }
    LimitaBotoesTitulos();
}

// Whatever turned the title buttons on (the distribution's balance, the
// category, the situation lock), what the current title and the category
// forbid stays forbidden: a tax line's title goes with its tax, never from
// this list; an expense contract makes its instalment itself; a category
// with OBRIGATORIO_TITULO_PAGAR 2 gets no title added or deleted.
void TF_Nota_Entrada_Detalhe_Novo::LimitaBotoesTitulos() {
    // On an empty list both linha and imposto are false, so the tax field is read only when there
    // is a current row.
    const bool linha = inbound_detalhe::Tem(Q_Titulo_Pagar);
    const bool icms = v_credito_icms_ativo_permanente != 0;
    const bool imposto = linha && !Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull();
    const bool semTitulos = vObrigatorioTituloPagar == 2;
    const bool contrato = !semTitulos && contrato_despesa == 1;
    // This helper can only switch off, never on, which lets LimitaBotoesTitulos be called after
    // any code that enabled a button. It takes the button and its menu item together so that the
    // two cannot disagree.
    auto desliga = [](bool proibido, vcl::TSpeedButton* b, vcl::TMenuItem* m) {
        if (!proibido) return;
        b->SetEnabled(false);
        m->SetEnabled(false);
    };
    desliga(semTitulos || contrato, b_add_vencimento, Adiciona2);
    // With an expense contract the modify button stays available as long as there is a row,
    // because it is the way to look at the instalment, while adding and deleting are both off. On
    // a tax line's title without a contract, only deleting is taken away.
    desliga(icms || (contrato && !linha), b_modifica_vencimento, Modifica2);
    desliga(icms || imposto || semTitulos || contrato, b_exclui_vencimento, Exclui2);
    // The origin lock runs last, so nothing in this method changes the buttons after it.
    AplicaTravaOrigem();
}

// Besides giving the answer, this leaves Q_VerificaTransportadora open on the plan of the note's
// supplier and category. GeraPlanoFrete relies on that, so it must be called after this method and
// before the query is opened for anything else. No row, or a 0 in GERA_TITULO_FRETE_AUTO, means
// there is no automatic plan.
bool TF_Nota_Entrada_Detalhe_Novo::GeraTituloFreteAuto() {
    db::TQuery& n = Nota();
    inbound_detalhe::Reabre(Q_VerificaTransportadora,
                            {{"codigo_fornecedor", n.FieldByName("CODIGO_FORNECEDOR").Value()},
                             {"sequencial_categoria_entrada", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    return !Q_VerificaTransportadora->IsEmpty() &&
           Q_VerificaTransportadora->FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() != 0;
}

// The title itself survives: its pointer to the note is cleared, and then the row that counted it
// against the note is removed. Both statements are needed, because the list and the sums take
// titles from either place. The supplier is part of the delete's key, so the caller must pass the
// title's own supplier; with another one the offset row would remain.
void TF_Nota_Entrada_Detalhe_Novo::DesvinculaTitulo(const rtl::Variant& titulo, const rtl::Variant& fornecedor) {
    Consulta u;
    u.Linha("UPDATE /*PRG #1754*/ KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL")
        .Linha(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    u.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
    u.ExecSQL();
    Consulta d;
    d.Linha("DELETE /*PRG #1754*/ FROM KORVA_MAT.VENCIMENTOS_NOTA")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
        .Linha("   AND SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    d.ParamByName("CODIGO_FORNECEDOR").SetValue(fornecedor);
    d.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
    d.ExecSQL();
}

// A removal takes one of three ways: a freight plan goes as a whole, a title of origin 'A' or 'T'
// is unlinked, and a title of the note's own is deleted through the payables screens. The order of
// the tests matters, since under a freight plan the current row no longer decides what is removed.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(rtl::TObject*) {
    if (!b_exclui_vencimento->Enabled() || !inbound_detalhe::Tem(Q_Titulo_Pagar)) return;
    // A tax title goes with its tax, never from here, even when something
    // left the button on.
    if (!Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull()) {
        LimitaBotoesTitulos();
        return;
    }
    // Switched off for the length of the action, because the dialogs below keep handling messages
    // and a second press could otherwise start the removal again.
    b_exclui_vencimento->SetEnabled(false);
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Whatever way the action ends, the button follows the list's current
    // row again.
    const rtl::TFinally reativa([this] {
        b_exclui_vencimento->SetEnabled(inbound_detalhe::Tem(Q_Titulo_Pagar) && v_credito_icms_ativo_permanente == 0);
        LimitaBotoesTitulos();
    });
    if (GeraTituloFreteAuto()) {
        // The block walks every title of the note, both those that point at it and those tied
        // through VENCIMENTOS_NOTA, so it needs only the note's key. The current row is not
        // consulted.
        Q_ExcluirTitulos->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
        Q_ExcluirTitulos->ExecSQL();
        inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
        // The offsets of receivables can carry a payable title's key, which VinculaCompensacoes
        // writes, so their list is read again after titles change. It is skipped while its tab is
        // hidden.
        if (tbsTituloReceber->TabVisible()) inbound_detalhe::Reabre(Q_Titulo_Compensacao, chave);
        return;
    }
    const std::string origem = Q_Titulo_Pagar->FieldByName("ORIGEM").AsString();
    // Only origin 'A' asks first; origin 'T' is unlinked at once. Answering no returns with
    // nothing changed, and the guard above puts the button back.
    if (origem == "A" || origem == "T") {
        if (origem == "A" && vcl::MessageDlg("Deseja DESVINCULAR o título de adiantamento da Nota?",
                                             vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
            return;
        DesvinculaTitulo(Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(),
                         Q_Titulo_Pagar->FieldByName("CODIGO_FORNECEDOR").Value());
        inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
        if (tbsTituloReceber->TabVisible()) inbound_detalhe::Reabre(Q_Titulo_Compensacao, chave);
        return;
    }
    // The note's own titles go through the payables browse, which shows
    // only the titles the user may touch.
    const double titulo = Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    const rtl::Variant tributacao = Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").Value();
    const rtl::Variant empresa = Q_Titulo_Pagar->FieldByName("CODIGO_EMPRESA").Value();
    auto* browse = vcl::CreateForm<TF_Titulo_Pagar>(vcl::Application, F_Titulo_Pagar);
    try {
        // The browse is opened on this one title, so an empty result means that the user may not
        // touch it, and the message says so instead of deleting.
        browse->AbreTitulo(titulo);
        if (!browse->Q_TituloPagar->IsEmpty()) {
            browse->v_origem = "O";
            F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_Titulo_Pagar);
        } else {
            vcl::MessageDlg("Usuário não possui direitos para excluir este vencimento !", vcl::mtInformation,
                            vcl::mbOK);
        }
    } catch (...) {
        // On failure the browse is freed and MainTable points at the note again before the error
        // goes on, as on the normal way out. Otherwise the global form pointer and MainTable would
        // be left as the payables screens had them.
        rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
        MainTable = &Nota();
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
    // the note's tax titles follow its remaining titles' due date
    Consulta a;
    // The block carries its own COMMIT, which in Oracle ends the whole transaction of the session,
    // including anything still pending from before. It must therefore stay after the deletion,
    // whose result the procedure works from.
    a.Linha("BEGIN")
        .Linha("  korva_fin.pkg_titulo_pagar.atualizaimpostotitulodatapgto(:p_sequencial_nota_entrada,"
               ":p_seq_tributacao_entrada,:p_codigo_empresa);")
        .Linha("  COMMIT;")
        .Linha("END;");
    a.ParamByName("p_sequencial_nota_entrada").SetValue(chave);
    a.ParamByName("p_seq_tributacao_entrada").SetValue(tributacao);
    a.ParamByName("p_codigo_empresa").SetValue(empresa);
    a.ExecSQL();
    MainTable = &Nota();
    // The list is reopened before habilitaDesabilitaCampos, so that the buttons are worked out
    // from the rows that remain and not from the deleted one.
    inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
    habilitaDesabilitaCampos();
    if (tbsTituloReceber->TabVisible()) inbound_detalhe::Reabre(Q_Titulo_Compensacao, chave);
}

// ---- adding titles -----------------------------------------------------------------------------

namespace {

using inbound_detalhe::Num;
using inbound_detalhe::NumV;
using inbound_detalhe::Tem;



// One number of a query with its parameters; 0 without a row or for null.
double Soma(std::initializer_list<const char*> linhas, std::initializer_list<inbound_detalhe::Parametro> ps) {
    // Only the first column of the first row is read. A caller cannot tell a missing row from a
    // stored 0, which suits the sums, counts and yes-or-no parameters it is used for here.
    Consulta q;
    for (const char* l : linhas) q.Linha(l);
    for (const auto& p : ps) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    return q.IsEmpty() ? 0.0 : NumV(q.Fields(0).Value());
}

// The species is allowed to the user (ESPECIE_TITULO_USUARIO in upper case).
bool EspeciePermitida(const rtl::Variant& especie) {
    // A null or 0 species is refused without asking the database. This is how a category without a
    // species falls through to the company's default in GeraTituloManual, while GeraPlanoFrete
    // refuses it.
    if (NumV(especie) == 0) return false;
    return Soma({"SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO",
                 " WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = UPPER(TRIM(:USUARIO))"},
                {{"ESPECIE", especie}, {"USUARIO", rtl::Variant(U_KORVA::RetornaUsuario())}}) > 0;
}

// What the note's own payable titles already come to: the titles that
// point at the note, less the tax titles and the titles of other origins
// (those count through KORVA_MAT.VENCIMENTOS_NOTA).
double TitulosProprios(const rtl::Variant& nota) {
    // Example: a note has a title of its own of 600, a withheld tax title of 50 and an advance of
    // 200 recorded in VENCIMENTOS_NOTA. The result is 600, as the tax title has a tax line and the
    // advance is counted by Compensado.
    return Soma({"SELECT /*PRG #1754*/ NVL(SUM(T.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR T",
                 " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                 "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                 "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
                 "                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"},
                {{"SEQUENCIAL_NOTA_ENTRADA", nota}});
}

// The result may be null for a category without a species; EspeciePermitida takes that as not
// permitted.
rtl::Variant EspecieCategoria(const rtl::Variant& categoria) {
    return U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_ESPECIE_TITULO",
                                 "SEQUENCIAL_CATEGORIA_ENTRADA", "", categoria);
}

}  // namespace

// Looks for taxes on the note that are withheld at source and marked to make a payable title, but
// have no TIPO_IMPOSTO_TITULO row for the note's company. The query reads the stored tax lines,
// one result per tax type. True means that none is missing; false comes after the user has been
// shown the list, so the caller needs no message of its own.
bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double Sequencial_Nota_Entrada) {
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ TI.CODIGO_TIPO_IMPOSTO, TI.DESCRICAO, SUM(TE.IMPOSTO_CREDITADO) IMPOSTO_CREDITADO")
        .Linha("  FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE, KORVA_FIS.TIPO_IMPOSTO TI, KORVA_MAT.NOTA_ENTRADA N")
        .Linha(" WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND N.SEQUENCIAL_NOTA_ENTRADA = TE.SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND TI.CODIGO_TIPO_IMPOSTO = TE.CODIGO_TIPO_IMPOSTO")
        .Linha("   AND TI.RETENCAO_FONTE = 1 AND TI.GERA_TITULO_PAGAR = 1")
        .Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_IMPOSTO_TITULO TT")
        .Linha("                    WHERE TT.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO")
        .Linha("                      AND TT.CODIGO_EMPRESA = N.CODIGO_EMPRESA)")
        .Linha(" GROUP BY TI.CODIGO_TIPO_IMPOSTO, TI.DESCRICAO")
        .Linha(" ORDER BY TI.CODIGO_TIPO_IMPOSTO");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Sequencial_Nota_Entrada);
    q.Open();
    if (q.IsEmpty()) return true;
    std::string texto = "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\r"
                        "Tipo Imposto: ";
    // Each missing tax type goes on a line of its own as code-description, so the user sees them
    // all in one message and not one per attempt.
    for (q.First(); !q.Eof(); q.Next())
        texto += "\r" + q.FieldByName("CODIGO_TIPO_IMPOSTO").AsString() + "-" + q.FieldByName("DESCRICAO").AsString();
    vcl::Application->MessageBox(texto, "Atenção", vcl::MB_ICONWARNING | vcl::MB_OK);
    return false;
}

// Sums what titles of other origins cover of the note. With semImposto the titles tied to a tax
// line are left out: an advance of 300 and a tax title of 50 give 350 without the flag and 300
// with it. The join in the second form also leaves out an offset whose title no longer exists.
double TF_Nota_Entrada_Detalhe_Novo::Compensado(bool semImposto) {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    if (!semImposto)
        return Soma({"SELECT /*PRG #1754*/ NVL(SUM(VALOR_PAGO), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA",
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"},
                    {{"SEQUENCIAL_NOTA_ENTRADA", chave}});
    return Soma({"SELECT /*PRG #1754*/ NVL(SUM(VN.VALOR_PAGO), 0)",
                 "  FROM KORVA_MAT.VENCIMENTOS_NOTA VN, KORVA_FIN.TITULO_PAGAR T",
                 " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                 "   AND T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR",
                 "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"},
                {{"SEQUENCIAL_NOTA_ENTRADA", chave}});
}

// The number is worked out in the database from the note's key, the company's complement setting
// and the note's complement number. The note must therefore be stored before this is called.
// GeraPlanoFrete calls it anew for each instalment, after the previous ones have been inserted.
std::string TF_Nota_Entrada_Detalhe_Novo::NumeroTitulo() {
    db::TQuery& n = Nota();
    const rtl::Variant complemento = U_KORVA::RetornaCampo("KORVA_MAT.PARAMETRO_MATERIAIS", "COMPLEMENTO_TITULO",
                                                           "CODIGO_EMPRESA", "", n.FieldByName("CODIGO_EMPRESA").Value());
    SP_ComplementoTitulo->ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    SP_ComplementoTitulo->ParamByName("P_COMPLEMENTO_TITULO").SetValue(complemento);
    SP_ComplementoTitulo->ParamByName("P_NUMERO_COMPLEMENTO").SetValue(n.FieldByName("NUMERO_COMPLEMENTO").Value());
    SP_ComplementoTitulo->ExecProc();
    return SP_ComplementoTitulo->ParamByName("P_COMPLEMENTO_TITULO_NUMERO").AsString();
}

// Vencimento is emptied first and stays empty when no date is found, and the caller tests for
// that. It is text made with DateToStr, which GeraTituloManual turns back with StrToDate, so both
// ends have to use the same date format.
void TF_Nota_Entrada_Detalhe_Novo::retornaVencimentoCondicaoPagamento(bool PorOrdemCompra, std::string& Vencimento) {
    db::TQuery& n = Nota();
    Vencimento.clear();
    Consulta q;
    if (!PorOrdemCompra) {
        // The sales orders come from the list under key 70, which the caller must fill beforehand.
        // The shortest term wins: for a note issued on 10 March and instalments of 30 and 60 days,
        // the first row gives 9 April. A null issue date makes the sum null, and the text stays
        // empty.
        q.Linha("SELECT /*PRG #1754*/ TRUNC(:DATA_EMISSAO) + PC.QUANTIDADE_DIAS DATA_VENCIMENTO")
            .Linha("  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CONDICAO_PAGAMENTO C, KORVA_VEN.PARCELA_CONDICAO PC")
            .Linha(" WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO")
            .Linha("   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO")
            .Linha("   AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 70 AND CI.NUMERO = P.SEQUENCIAL_PEDIDO)")
            .Linha(" ORDER BY PC.QUANTIDADE_DIAS");
        q.ParamByName("DATA_EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
        q.Open();
        if (!q.IsEmpty() && !q.Fields(0).IsNull()) Vencimento = rtl::DateToStr(q.Fields(0).AsDateTime());
        return;
    }
    // The due date is the issue date plus the payment form's days, but the rows are ordered by the
    // payment's scheduled date first. A payment scheduled for 5 May with 45 days is therefore
    // taken before one scheduled for 20 May with 15 days. Dates before the issue date are left
    // out, and missing days count as 0.
    q.Linha("SELECT /*PRG #1754*/ X.DATA_VENCIMENTO FROM (")
        .Linha("SELECT TRUNC(:DATA_EMISSAO) + NVL(FP.DIAS, 0) DATA_VENCIMENTO, PG.DATA_VENCIMENTO VENCIMENTO_PROGRAMADO")
        .Linha("  FROM KORVA_MAT.PAGAMENTO_COMPRA PG, KORVA_MAT.ORDEM_COMPRA OC, KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE,")
        .Linha("       KORVA_MAT.FORMA_PAGAMENTO FP")
        .Linha(" WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND OC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA")
        .Linha("   AND PG.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR")
        .Linha("   AND PG.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA")
        .Linha("   AND PG.NUMERO_PROCESSO_COMPRA = OC.NUMERO_PROCESSO_COMPRA")
        .Linha("   AND FP.CODIGO_FORMA_PAGAMENTO = PG.CODIGO_FORMA_PAGAMENTO) X")
        .Linha(" WHERE X.DATA_VENCIMENTO >= TRUNC(:DATA_EMISSAO)")
        .Linha(" ORDER BY X.VENCIMENTO_PROGRAMADO, X.DATA_VENCIMENTO");
    q.ParamByName("DATA_EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    if (!q.IsEmpty() && !q.Fields(0).IsNull()) {
        Vencimento = rtl::DateToStr(q.Fields(0).AsDateTime());
        return;
    }
    // Only the purchase order way has this fallback. With a company minimum of 28 days and a note
    // issued on 10 March, the result is 7 April; with a minimum of 0, or no issue date, the text
    // stays empty.
    const double dias = Soma({"SELECT /*PRG #1754*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM KORVA_FIN.PARAMETROS",
                              " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                             {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
    if (dias > 0 && !n.FieldByName("DATA_EMISSAO").IsNull())
        Vencimento = rtl::DateToStr(rtl::DateOf(n.FieldByName("DATA_EMISSAO").AsDateTime()) + dias);
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick(rtl::TObject*) {
    // 1
    if (!verificaDivergenciaRateioItem()) rtl::Abort();
    // The division of the items is checked even before the button's state, so a divergence stops
    // the action in either case.
    if (!b_add_vencimento->Enabled()) return;
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 2
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(NumV(chave))) rtl::Abort();
    // 3
    flag = "Adiciona";
    // Grava runs with the note in edit or insert state, so that the header is stored before any
    // title refers to it. The note is put back in edit state afterwards, and the clerk can go on
    // working on it.
    if (!NotaEditando() && !NotaInserindo()) n.Edit();
    Grava();
    if (!NotaEditando()) n.Edit();
    // 4
    inbound_detalhe::Reabre(Q_Empenho, {{"CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
    // 5, 6
    double compensado = Compensado(false);
    // A note that only transfers ICMS can have a total of 0, so its value is taken from the
    // transfer instead. All the comparisons below use this value and not the field.
    double valorNota = Num(n, "VALOR_TOTAL");
    if (inbound_detalhe::Centavos(valorNota) == 0 && NFE_transferenciaICMS == 1)
        valorNota = ValorNotaTransferenciaICMS(NumV(chave));
    // 7; the list read again after the advances stays on the clerk's title,
    // which takes the offsets when no title is made (13)
    const rtl::Variant atual =
        Tem(Q_Titulo_Pagar) ? Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value() : rtl::Variant();
    // Amounts are compared through Centavos throughout, so that a binary remainder far below a
    // cent does not count as something left to pay.
    if (inbound_detalhe::Centavos(compensado) < inbound_detalhe::Centavos(valorNota)) {
        auto* a = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(vcl::Application,
                                                                                 F_Nota_Entrada_Detalhe_Titulo_Adiantamento);
        try {
            a->Abre(n.FieldByName("CGC_FORNECEDOR").AsString(), n.FieldByName("CODIGO_EMPRESA").Value(), chave);
            // Linking the advances of the purchase orders may already cover the note, so the sum
            // is taken again afterwards. The screen is shown only when an amount is still
            // uncovered and there are advances to choose from.
            vinculaAdiantamentoOrdemCompra(a->Q_Titulo_Adiantamento, Q_Ordem_Compra_Entregue, valorNota, NumV(chave));
            compensado = Compensado(false);
            if (inbound_detalhe::Centavos(compensado) < inbound_detalhe::Centavos(valorNota) &&
                !a->Q_Titulo_Adiantamento->IsEmpty())
                a->ShowModal();
        } catch (...) {
            // The form is let go on both ways out. Release, unlike a direct delete, waits until
            // the form's pending events are done.
            a->Release();
            throw;
        }
        a->Release();
        inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
        if (!atual.IsNullOrEmpty()) Q_Titulo_Pagar->Locate("SEQUENCIAL_TITULO_PAGAR", atual);
    }
    // 8: the note's own titles count as covered too, so that a second
    // "Adiciona" cannot pay the note twice
    const double compensacoes = Compensado(true);
    const double proprios = TitulosProprios(chave);
    const double vinculado = compensacoes + proprios;
    // 11 (read here: a note its own titles already pay is refused before any question)
    const double impostos = U_Titulo_Pagar::ImpostosRetidosNota(chave);
    // Example: a note of 1000 with an advance of 300, an own title of 200 and withheld taxes of 50
    // has 500 covered and 500 remaining. 500 less 50 is above 0, so falta is true and the new
    // title comes to 450.
    const double restante = valorNota - vinculado;
    const bool falta = inbound_detalhe::Centavos(U_Geral::Arredonda(restante, 2)) -
                           inbound_detalhe::Centavos(U_Geral::Arredonda(impostos, 2)) >
                       0;
    // a note of total 0 is told so, also when titles of its own were made
    // before its total fell to 0
    if (inbound_detalhe::Centavos(compensacoes) == 0 && inbound_detalhe::Centavos(valorNota) == 0)
        inbound_detalhe::Recusa("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!",
                                vcl::mtWarning, nullptr);
    // The second test is needed for notes paid net of tax. A note of 1000 with an own title of 950
    // and taxes of 50 has 50 remaining, yet nothing is missing, so it is refused. Advances alone
    // that exactly cover the note pass: no title is made, but receivables can still be offered.
    if (inbound_detalhe::Centavos(vinculado) > inbound_detalhe::Centavos(valorNota) ||
        (inbound_detalhe::Centavos(proprios) > 0 && !falta))
        inbound_detalhe::Recusa(
            "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!",
            vcl::mtWarning, nullptr);
    // 9
    const rtl::Variant empresaSessao = U_KORVA::RetornaEmpresa();
    const bool utilizaCompensacao =
        Soma({"SELECT /*PRG #1754*/ NVL(UTILIZA_COMPENSACAO_FINANCEIRA, 0) FROM KORVA_FIN.PARAMETROS",
              " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
             {{"CODIGO_EMPRESA", empresaSessao}}) == 1;
    // Cleared for each press, because VinculaCompensacoes chooses between updating and inserting
    // by this flag and must not act on an earlier choice.
    InseriuCompensacao = false;
    // 10
    const rtl::Variant parceiro = n.FieldByName("CODIGO_CLIENTE_FORNECEDOR").Value();
    // A return note is not offered any receivables. For the others the list under key 3 is emptied
    // first, since VinculaCompensacoes later picks the receivables through it and would otherwise
    // meet those of an earlier selection.
    if (n.FieldByName("DEVOLUCAO").AsInteger() == 0) {
        U_KORVA::LimpaClausulaIn(3);
        if (utilizaCompensacao) {
            // Only receivables not yet settled and with a positive open value are added, so a
            // negative balance on one does not hide what is open on another.
            const double aberto =
                Soma({"SELECT /*PRG #1754*/ NVL(SUM(X.ABERTO), 0) FROM (",
                      "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) ABERTO",
                      "  FROM KORVA_FIN.TITULO_RECEBER T",
                      " WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL) X",
                      " WHERE X.ABERTO > 0"},
                     {{"CODIGO_CLIENTE", parceiro}});
            if (inbound_detalhe::Centavos(aberto) > 0 &&
                vcl::MessageDlg("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?",
                                vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes) {
                auto* c = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(
                    vcl::Application, F_Nota_Entrada_Detalhe_Titulos_Compensacao);
                try {
                    c->SetCaption("Adicionar Títulos a Receber");
                    // The note's key is set before the form loads its list. The answer is copied
                    // out of the form before the form is released.
                    c->vSequencialNotaEntrada = NumV(chave);
                    c->Abre(parceiro, n.FieldByName("CODIGO_EMPRESA").Value(), n.FieldByName("CODIGO_INDICE").Value());
                    if (!c->Q_Titulo_Compensacao->IsEmpty()) {
                        c->ShowModal();
                        InseriuCompensacao = c->InseriuCompensacao;
                    }
                } catch (...) {
                    c->Release();
                    throw;
                }
                c->Release();
            }
        }
    }
    // 12
    double ultimo = 0;
    bool retidas = false;  // a manual title was offered and the clerk did not keep it
    if (falta) {
        // The collection place is looked up in three steps: the company's financial parameter,
        // then the database user's own setting for the note's company, then the session's company.
        // A null at one step leads to the next, so the title gets a place whenever the session has
        // a company.
        rtl::Variant local = U_KORVA::RetornaCampo("KORVA_FIN.PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR",
                                                   "CODIGO_EMPRESA", "", empresaSessao);
        if (local.IsNullOrEmpty()) {
            Consulta l;
            l.Linha("SELECT /*PRG #1754*/ P.CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P")
                .Linha(" WHERE P.USUARIO = TRIM(USER) AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
            l.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
            l.Open();
            local = l.IsEmpty() || l.Fields(0).IsNull() ? empresaSessao : l.Fields(0).Value();
        }
        rtl::Variant favorecido = n.FieldByName("CODIGO_FORNECEDOR").Value();
        // A note without a supplier, with a null or a 0, is paid to its customer, but only when
        // the customer's entity also has a relationship of type 3. The test counts relationships,
        // so several of them do no harm.
        if (NumV(favorecido) == 0) {
            favorecido = n.FieldByName("CODIGO_CLIENTE").Value();
            // The customer's own entity must be related as a supplier; the
            // customer's code is no entity code.
            const double fornecedor =
                Soma({"SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_FIN.CLIENTE C, KORVA_VEN.RELACIONAMENTO_ENTIDADE R,",
                      "       KORVA_VEN.TIPO_ENTIDADE TE",
                      " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND R.ID_ENTIDADE = C.ID_ENTIDADE",
                      "   AND TE.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 3"},
                     {{"CODIGO_CLIENTE", favorecido}});
            if (fornecedor == 0) inbound_detalhe::Recusa("Atenção! Este cliente não é um fornecedor!", vcl::mtWarning, nullptr);
        }
        // Both ways receive the remaining amount before tax, with the taxes apart, and take the
        // taxes off themselves. GeraTituloFreteAuto must be the call just before GeraPlanoFrete,
        // because it opens the plan's rows.
        if (GeraTituloFreteAuto()) {
            ultimo = GeraPlanoFrete(restante, impostos, local, favorecido);
        } else {
            ultimo = GeraTituloManual(valorNota, restante, impostos, local, favorecido);
            // the offsets chosen for a manual title the clerk left unsaved stay
            // unlinked: tying them to another title of the note would pay it twice
            retidas = ultimo == 0;
        }
    }
    // 13
    if (utilizaCompensacao) {
        // When nothing was missing, no title is made, and the offsets go to the title the list
        // stands on. When the clerk gave up a manual title, retidas keeps this from happening.
        if (ultimo == 0 && !retidas && Tem(Q_Titulo_Pagar)) ultimo = Num(*Q_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
        if (ultimo != 0) VinculaCompensacoes(ultimo);
        inbound_detalhe::Reabre(Q_Titulo_Compensacao, chave);
    }
    // 14
    MainTable = &n;
    inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
    habilitaDesabilitaCampos();
}

// Ties the note's receivable offsets to one payable title. If the selection screen has just
// inserted offsets, those rows receive the title's key, limited to the receivables in the list
// under key 3. Otherwise the note's existing offsets are copied for the new title.
void TF_Nota_Entrada_Detalhe_Novo::VinculaCompensacoes(double titulo) {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Consulta u;
    if (InseriuCompensacao) {
        u.Linha("UPDATE /*PRG #1754*/ KORVA_MAT.NOTA_ENTRADA_COMPENSACAO C SET C.SEQUENCIAL_TITULO_PAGAR = :TITULO")
            .Linha(" WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
            .Linha("   AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3 and NUMERO = C.SEQUENCIAL_TITULO_RECEBER)");
    } else {
        const double ja = Soma({"SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO",
                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND SEQUENCIAL_TITULO_PAGAR = :TITULO"},
                               {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"TITULO", rtl::Variant(titulo)}});
        // The title already has its offsets, so a second call adds nothing; this is what keeps the
        // insert below from doubling them.
        if (ja > 0) return;
        // The grouping gives one row per receivable, however many titles it is already tied to. If
        // receivables 10 and 11 are both tied to titles A and B, title C gets two new rows and not
        // four. A note without offsets inserts nothing.
        u.Linha("INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO,")
            .Linha("       SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)")
            .Linha("SELECT NULL, C.SEQUENCIAL_NOTA_ENTRADA, C.SEQUENCIAL_TITULO_RECEBER, :TITULO")
            .Linha("  FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO C")
            .Linha(" WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
            .Linha(" GROUP BY C.SEQUENCIAL_NOTA_ENTRADA, C.SEQUENCIAL_TITULO_RECEBER");
    }
    u.ParamByName("TITULO").SetAsFloat(titulo);
    u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    u.ExecSQL();
}

// Makes one title for each row of the plan that GeraTituloFreteAuto left open, all in one
// transaction, and returns the key of the last one, or 0 when the plan has no rows. The species is
// checked before the transaction begins, so a refusal leaves nothing to undo.
double TF_Nota_Entrada_Detalhe_Novo::GeraPlanoFrete(double restante, double impostos, const rtl::Variant& local,
                                                    const rtl::Variant& favorecido) {
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 1
    if (!EspeciePermitida(EspecieCategoria(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())))
        inbound_detalhe::Recusa("Espécie de Título não permitida para o usuário! Por favor, verifique!", vcl::mtWarning,
                                nullptr);
    // 2
    db::TDatabase* banco = Q_GeraTituloPagar->Database();
    // A transaction is begun only when none is running. If the caller has one open, committing or
    // rolling back stays with the caller, and the tests on propria below keep to that.
    const bool propria = banco && !banco->InTransaction();
    if (propria) banco->StartTransaction();
    double ultimo = 0;
    try {
        db::TQuery& p = *Q_VerificaTransportadora;
        // in exact decimal, so that a true half cent of a share rounds as such
        const oraemu::Decimal total = U_Geral::Exato(restante);
        const oraemu::Decimal imposto = U_Geral::Exato(impostos).RoundHalfEven(2);
        const auto parcela = [&](const oraemu::Decimal& de) {
            return U_Geral::Percentual(de, U_Geral::Exato(Num(p, "PERCENTUAL"))).RoundHalfEven(2);
        };
        oraemu::Decimal acumulado, impostoAcumulado;
        // The rows must arrive with the last instalment at the end, because it takes the total
        // less what has been added up so far.
        for (p.First(); !p.Eof(); p.Next()) {
            // The key is drawn before the insert, so that the cost and approval block below can
            // name the same title.
            const double k = U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_PAGAR");
            // The due date counts from the day of entry, with any time of day cut off, plus the
            // instalment's own days.
            const rtl::TDateTime vencimento =
                rtl::DateOf(n.FieldByName("DATA_ENTRADA").AsDateTime()) + Num(p, "DIAS_VENCIMENTO");
            // every instalment but the last by its percentage; the last takes
            // what the rounding left, of the value and of the withheld taxes
            const bool ultima = p.FieldByName("NUMERO").IsNull() || Num(p, "NUMERO") == Num(p, "ULTIMA_PARCELA");
            // Example: 100.00 with taxes of 10.00 in three instalments of 33.33 percent. The first
            // two take 33.33 and 3.33 each, the last 33.34 and 3.34, so every title is 30.00 and
            // the sums come out exact. A row without NUMERO counts as the last one and takes
            // everything.
            oraemu::Decimal parte, parteImposto;
            if (!ultima) {
                parte = parcela(total);
                parteImposto = parcela(imposto);
                acumulado = acumulado + parte;
                impostoAcumulado = impostoAcumulado + parteImposto;
            } else {
                parte = total - acumulado;
                parteImposto = imposto - impostoAcumulado;
            }
            db::TQuery& g = *Q_GeraTituloPagar;
            g.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(k);
            g.ParamByName("CODIGO_FORNECEDOR").SetValue(favorecido);
            g.ParamByName("DATA_EMISSAO").SetAsDateTime(n.FieldByName("DATA_ENTRADA").AsDateTime());
            g.ParamByName("DATA_VENCIMENTO").SetAsDateTime(vencimento);
            // The difference is rounded again because the last share comes from the total as it
            // was passed in, which may hold more than two decimals.
            g.ParamByName("VALOR").SetAsFloat(U_Geral::Arredonda(parte - parteImposto, 2));
            g.ParamByName("NUMERO_TITULO").SetAsString(NumeroTitulo());
            g.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
            g.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
            g.ParamByName("CODIGO_EMPRESA_LOCAL").SetValue(local);
            g.ExecSQL();
            Consulta b;
            // The block is put together in pieces so that the title's cost and, where due, its
            // approval run in a single call after the insert. The closing END has to be added
            // after the optional lines. The update skips a title whose SITUACAO_APROVACAO is
            // already 'A'.
            b.Linha("BEGIN")
                .Linha("  KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,:SEQUENCIAL_TITULO_PAGAR);");
            // the first instalment of a plan of several is approved at once
            if (p.FieldByName("CRITERIO_APROVACAO_PARCELAS").AsString() == "S" && Num(p, "NUMERO") == 1 &&
                Num(p, "ULTIMA_PARCELA") > 1)
                b.Linha("  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;")
                    .Linha("  UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = "
                           ":SEQUENCIAL_TITULO_PAGAR AND NVL(SITUACAO_APROVACAO, 'N') <> 'A' ;")
                    .Linha("  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;");
            b.Linha("END;");
            b.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
            b.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(k);
            b.ExecSQL();
            ultimo = k;
        }
        // 3
        if (propria) banco->Commit();
    } catch (...) {
        // Any failure removes all the instalments made so far, so a plan is never left half done
        // by this method's own transaction. The error then goes on to the caller.
        if (propria && banco->InTransaction()) banco->Rollback();
        throw;
    }
    // The list is ordered by due date, so Last goes to the title due latest. The returned key, and
    // not the list's position, tells the caller which title was made last.
    inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
    Q_Titulo_Pagar->Last();
    return ultimo;
}

// Prepares a new title in the browse's dataset, lets the clerk finish it in the detail screen, and
// then asks the database whether it was stored. It returns the key, or 0 when the clerk did not
// keep it. The amount offered is the remaining value less the withheld taxes.
double TF_Nota_Entrada_Detalhe_Novo::GeraTituloManual(double valorNota, double restante, double impostos,
                                                      const rtl::Variant& local, const rtl::Variant& favorecido) {
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 1
    // the category's species when the user may use it, else the company's default
    if (!EspeciePermitida(EspecieCategoria(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())) &&
        !EspeciePermitida(U_KORVA::RetornaCampo("KORVA_MAT.PARAMETRO_MATERIAIS", "SEQUENCIAL_ESPECIE_DEFAULT",
                                                "CODIGO_EMPRESA", "", n.FieldByName("CODIGO_EMPRESA").Value())))
        inbound_detalhe::Recusa("Espécie de Título não permitida para o usuário! Verifique!", vcl::mtError, nullptr);
    // 2
    std::string condicao;
    // The list under key 70 is emptied and then filled with the orders of Q_BO, because the due
    // date query reads its orders from there. Those orders take precedence over purchase orders;
    // with neither, condicao stays empty and only the minimum term applies.
    U_KORVA::LimpaClausulaIn(70);
    if (Tem(Q_BO)) {
        for (Q_BO->First(); !Q_BO->Eof(); Q_BO->Next())
            U_KORVA::InsereClausulaIn(70, Q_BO->FieldByName("SEQUENCIAL_PEDIDO").Value());
        retornaVencimentoCondicaoPagamento(false, condicao);
    } else if (Tem(Q_Ordem_Compra_Entregue)) {
        retornaVencimentoCondicaoPagamento(true, condicao);
    }
    // 3
    auto* browse = vcl::CreateForm<TF_Titulo_Pagar>(vcl::Application, F_Titulo_Pagar);
    double k = 0;
    bool gravado = false;
    try {
        // The dataset has to be open before Insert can add a row to it.
        browse->AbreTitulo(1);
        browse->titulo = true;
        db::TQuery& t = *browse->Q_TituloPagar;
        t.Insert();
        // Insert has already filled the key at this point. It is kept aside because the dataset
        // may stand elsewhere, or be closed, when the table is asked about this title later.
        k = Num(t, "SEQUENCIAL_TITULO_PAGAR");
        // 4
        t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
        t.FieldByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        t.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(local);
        // 5
        inbound_detalhe::Reabre(Q_ParametrosFinanceiro, {{"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA").Value()},
                                                         {"DATA_ENTRADA", n.FieldByName("DATA_ENTRADA").Value()}});
        if (!Q_Parametros->Active())
            inbound_detalhe::Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
        // 6
        double desconto = 0, taxaDesconto = 0;
        // The highest contractual discount among the returned items is used; without a matching
        // item the maximum is null and counts as 0. With a rate of 2 on a note of 1500.00,
        // desconto is 30.00. That amount only decides whether a discount is set: the field
        // receives the rate 2 with the type "%".
        if (Tem(Q_Parametros) && Num(*Q_Parametros, "GERA_DESC_TIT_ACORDO_COMERCIAL") == 1) {
            Consulta d;
            d.Linha("SELECT /*PRG #1754*/ MAX(NVL(IP.DESCONTO_CONTRATUAL, 0)) DESCONTO_CONTRATUAL")
                .Linha("  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,")
                .Linha("       KORVA_VEN.BOLETIM_OCORRENCIA_DEV B")
                .Linha(" WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
                .Linha("   AND BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV")
                .Linha("   AND IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO");
            d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
            d.Open();
            if (!d.IsEmpty()) {
                taxaDesconto = NumV(d.Fields(0).Value());
                desconto = U_Geral::Arredonda(U_Geral::Percentual(U_Geral::Exato(valorNota), U_Geral::Exato(taxaDesconto)), 2);
            }
        }
        // 7
        rtl::TDateTime vencimento = rtl::DateOf(n.FieldByName("DATA_ENTRADA").AsDateTime());
        if (Tem(Q_ParametrosFinanceiro) && Num(*Q_ParametrosFinanceiro, "DIAS_MINIMO_VENCIMENTO") > 0)
            vencimento = vencimento + Num(*Q_ParametrosFinanceiro, "DIAS_MINIMO_VENCIMENTO");
        if (!condicao.empty()) {
            InsereDataVencimentoTitulo_ = "S";
            // Today's date stands in when the text cannot be read as a date, and it too counts
            // only if it is later than the minimum.
            rtl::TDateTime data = rtl::Date();
            try {
                data = rtl::StrToDate(condicao);
            } catch (const rtl::Exception&) {
            }
            if (data > vencimento) vencimento = data;
        } else {
            InsereDataVencimentoTitulo_.clear();
        }
        // 8
        t.FieldByName("CODIGO_FORNECEDOR").SetValue(favorecido);
        t.FieldByName("DATA_EMISSAO").SetAsDateTime(n.FieldByName("DATA_ENTRADA").AsDateTime());
        t.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(vencimento);
        t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(vencimento);
        t.FieldByName("ORIGEM").SetAsString("M");
        t.FieldByName("VALOR").SetAsFloat(restante - impostos);
        t.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
        t.FieldByName("CODIGO_EMPENHO").SetValue(Tem(Q_Empenho) ? Q_Empenho->FieldByName("CODIGO_EMPENHO").Value()
                                                                : rtl::Variant());
        t.FieldByName("CODIGO_INDICE").SetValue(n.FieldByName("CODIGO_INDICE").Value());
        if (inbound_detalhe::Centavos(desconto) > 0) {
            t.FieldByName("DESCONTO").SetAsFloat(taxaDesconto);
            // The discount runs until the due date, or until today when that is later. Today is
            // taken from the server, so the workstation's clock has no say in it.
            const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
            t.FieldByName("DATA_DESCONTO").SetAsDateTime(hoje > vencimento ? hoje : vencimento);
            t.FieldByName("DESC_TIPO_DESCONTO").SetAsString("%");
        }
        t.FieldByName("DESCRICAO_INDICE").SetValue(n.FieldByName("DESCRICAO_INDICE").Value());
        t.FieldByName("NUMERO_TITULO").SetAsString(NumeroTitulo());
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
            .SetValue(U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "",
                                            t.FieldByName("CODIGO_FORNECEDOR").Value()));
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        // 9
        d.Novo1->ShortCut = 0;
        // 10
        if (NumV(U_KORVA::RetornaConfiguracao("INSERE_TITULO_AUTOMATICO_NF")) == 1) {
            if (inbound_detalhe::Centavos(Num(t, "VALOR")) <= 0) {
                t.Cancel();
            } else {
                // As in GeraPlanoFrete, a transaction is begun only when none is running, and only
                // that one is committed or rolled back here.
                db::TDatabase* banco = t.Database();
                const bool propria = banco && !banco->InTransaction();
                if (propria) banco->StartTransaction();
                try {
                    // Post puts the row in the dataset's cache and ApplyUpdates sends it to the
                    // database. CommitUpdates comes only after the commit, since it clears the
                    // cache; after a failure the pending change is still there.
                    t.Post();
                    t.ApplyUpdates();
                    if (propria) banco->Commit();
                } catch (...) {
                    if (propria && banco->InTransaction()) banco->Rollback();
                    throw;
                }
                t.CommitUpdates();
                // The stored title is read back by its key and put in edit state, so the detail
                // screen opens on the row in the database and the clerk changes it instead of
                // inserting it a second time.
                browse->AbreTitulo(k);
                t.Edit();
                const rtl::Variant dataCusto = U_KORVA::RetornaConfiguracao("DATA_SISTEMA_CUSTO_NE");
                // The cost row is made only when the setting holds a date and the note was entered
                // on that day or later. The test for a positive note value also keeps the
                // statement below from dividing by 0.
                if (!dataCusto.IsNullOrEmpty() && !n.FieldByName("DATA_ENTRADA").IsNull() &&
                    rtl::DateOf(dataCusto.AsDateTime()) <= rtl::DateOf(n.FieldByName("DATA_ENTRADA").AsDateTime()) &&
                    inbound_detalhe::Centavos(valorNota) > 0) {
                    Consulta c;
                    // The title takes the share of cost that the purchase order has in the note.
                    // An order of 500 on a note of 1000 gives 450.00 for a title of 900. A missing
                    // or zero index counts as 1. ROWNUM keeps a single row, so with several orders
                    // only one of them provides the cost.
                    c.Linha("INSERT /*PRG #1754*/ INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,")
                        .Linha("       SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)")
                        .Linha("SELECT KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, X.* FROM (")
                        .Linha("SELECT TI.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_OBJETO_CUSTO, OC.CODIGO_EMPENHO,")
                        .Linha("       ROUND(((OC.VALOR_TOTAL * DECODE(NVL(KORVA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, N.DATA_EMISSAO), 0),")
                        .Linha("              0, 1, KORVA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, N.DATA_EMISSAO))) / :VALOR_TOTAL) * TI.VALOR, 2) VALOR")
                        .Linha("  FROM KORVA_FIN.TITULO_PAGAR TI, KORVA_MAT.NOTA_ENTRADA N, KORVA_FIS.EMPRESA E,")
                        .Linha("       KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.ORDEM_COMPRA OC")
                        .Linha(" WHERE TI.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
                        .Linha("   AND N.SEQUENCIAL_NOTA_ENTRADA = TI.SEQUENCIAL_NOTA_ENTRADA")
                        .Linha("   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND E.CODIGO_OBJETO_CUSTO IS NOT NULL")
                        .Linha("   AND OE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA")
                        .Linha("   AND OC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA")
                        .Linha("   AND OC.CODIGO_EMPENHO IS NOT NULL) X WHERE ROWNUM = 1");
                    c.ParamByName("VALOR_TOTAL").SetAsFloat(valorNota);
                    c.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(k);
                    c.ExecSQL();
                }
            }
        }
        // 11
        d.AtivaOuDesativa = true;
        // The commands for a new title are hidden, disabled and without a shortcut, because this
        // method follows one key only, and a second title made in the screen would be unknown to
        // the caller.
        d.B_Novo->SetVisible(false);
        d.Novo1->SetVisible(false);
        d.Novo1->SetEnabled(false);
        d.Novo1->ShortCut = 0;
        // The origin stays fixed at the "M" set above, since deleting from the note chooses
        // between deletion and unlinking by it.
        d.RG_Origem->ReadOnly = true;
        d.RG_Origem->SetEnabled(false);
        // The detail screen works on the browse's own dataset, so the values filled in above
        // appear in it without being stored first.
        d.MainTable = &t;
        d.ShowModal();
        // The table is asked for the key, so the answer is right whether the title was stored
        // before the screen opened or saved from within it.
        gravado = Soma({"SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"},
                       {{"K", rtl::Variant(k)}}) > 0;
        // a title stored before its detail opened goes again when the clerk
        // left the detail discarding it
        if (gravado && d.nao_gravou) {
            // The cost row refers to the title, so it is deleted first. Without a cost row the
            // first delete simply finds nothing.
            for (const char* tabela : {"KORVA_FIN.CUSTO_TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR"}) {
                Consulta x;
                x.Linha(std::string("DELETE /*PRG #1754*/ FROM ") + tabela + " WHERE SEQUENCIAL_TITULO_PAGAR = :K");
                x.ParamByName("K").SetAsFloat(k);
                x.ExecSQL();
            }
            if (db::TDatabase* banco = t.Database(); banco && banco->InTransaction()) banco->Commit();
            gravado = false;
        }
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
        throw;
    }
    // 12
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
    // The caller reads 0 as a title offered and not kept, and then leaves the chosen receivables
    // untied.
    return gravado ? k : 0;
}

// ---- modifying a title -------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick(rtl::TObject*) {
    // The double click and the menu also end up here, so the row is tested again: on an empty list
    // there is no title to open.
    if (!b_modifica_vencimento->Enabled() || !Tem(Q_Titulo_Pagar)) return;
    // 1
    flag = "Modifica";
    U_Nota_Entrada_Flags::vNotaGeradaImportacao = false;
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 2
    auto* browse = vcl::CreateForm<TF_Titulo_Pagar>(vcl::Application, F_Titulo_Pagar);
    try {
        // Only the current title is loaded. As with deletion, an empty result means the user has
        // no right to it, and the message is shown in place of the detail screen.
        browse->AbreTitulo(Num(*Q_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR"));
        if (!browse->Q_TituloPagar->IsEmpty()) {
            // 3
            TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
            // The detail screen is restricted in the same way as for a new title: no further title
            // can be begun from it, and the origin cannot be changed.
            d.B_Novo->SetVisible(false);
            d.Novo1->SetVisible(false);
            d.Novo1->SetEnabled(false);
            d.Novo1->ShortCut = 0;
            d.RG_Origem->ReadOnly = true;
            d.RG_Origem->SetEnabled(false);
            // Only the first letter of the situation counts. "C", "F" and "R" mark the note as
            // closed for the detail screen, and in these cases the freight plan is not even looked
            // up, as the test stops at the first match.
            const std::string s = rtl::Copy(Situacao(), 1, 1);
            // a freight plan's titles change only with their plan
            d.v_nota_entrada_fechado =
                s == "C" || s == "F" || s == "R" ||
                (GeraTituloFreteAuto() && Q_VerificaTransportadora->FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() == 1);
            // Pressing the browse's own button runs its usual editing path. The limits above must
            // be set before this, because the detail screen is opened from there.
            browse->B_Altera->Click();
        } else {
            // 4
            vcl::MessageDlg("Usuário não possui direitos para alterar este vencimento !", vcl::mtInformation, vcl::mbOK);
        }
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
        MainTable = &Nota();
        throw;
    }
    // 5
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
    // MainTable is put back on the note before the list is read again, so that the clerk returns
    // to the note with the changed title showing.
    MainTable = &Nota();
    inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
}
