// The CIAP credit instalments of an asset item ("Gerar CIAP" on the tab
// "Patrimônio"): the credit per unit, the count (48 for a purchase, chosen
// for a transfer), "Gerar Parcelas" through the database and the check of
// the instalments against the count and the credit before the item is
// stored or the screen closes.
#include <string>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using namespace inbound_item;
using foundation_detail::Consulta;

namespace {

// The instalments apply to a purchase or a transfer under asset control.
bool ComCiap(const TF_Nota_Entrada_Detalhe_Item_Novo& t) {
    return t.controle_patrimonial == 1 &&
           (t.vOperacaoControlePatrimonial == "A" || t.vOperacaoControlePatrimonial == "T");
}

}  // namespace

// Zero here means that no instalment is fixed on the screen; bGerarParcelasClick then divides the
// credit by the count itself.
double TF_Nota_Entrada_Detalhe_Item_Novo::ValorParcela() const { return double(edtValorParcela->Value()); }

// Binds the current item and the note's entry date at each open. A query already open keeps its
// old parameters, so callers close and reopen it to follow another item or a changed date.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemBeforeOpen(db::TDataSet&) {
    Q_CiapBem->ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    Q_CiapBem->ParamByName("DATA_AQUISICAO").SetValue(Nota().FieldByName("DATA_ENTRADA").Value());
}

// A posted row is only held locally until ApplyUpdates sends it to the database. CommitUpdates
// then drops it from the pending changes, so it must come second: the other way round the edit
// would be forgotten before it was sent.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemAfterPost(db::TDataSet&) {
    Q_CiapBem->ApplyUpdates();
    Q_CiapBem->CommitUpdates();
}

// The block commits by itself, so the delete cannot be rolled back by the caller, and whatever
// else is pending in the same database session is committed with it. An item without instalments
// simply deletes no rows.
void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(double sequencialItemEntrada) {
    Consulta c;
    c.Linha("begin /*PRG #1757*/")
        .Linha("  DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA;")
        .Linha("  COMMIT;")
        .Linha("end;");
    c.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(sequencialItemEntrada);
    c.ExecSQL();
}

// ---- the check ---------------------------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem() {
    // 1
    if (!ComCiap(*this)) return true;
    const db::TDataSet& i = *MainTable;
    // 2
    Q_CiapBem->Close();
    // Reopened so that the checks below see the rows now stored for this item and not those left
    // from an earlier open.
    Q_CiapBem->Open();
    // 3
    if (Numero(i, "GERAR_CIAP_BEM") != 1) return true;
    // Shows the text and yields false, so each failed check can return it directly and the first
    // failure is the one reported.
    auto recusa = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtInformation, {vcl::mbOK});
        return false;
    };
    if (Q_CiapBem->IsEmpty())
        return recusa("As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba "
                      "Patrimônio!");
    // The count is checked apart from the sum: 47 rows against a count of 48 are refused even if
    // their total equals the credit.
    if (Q_CiapBem->RecordCount() != int(Numero(i, "NUMERO_PARCELA_CIAP_BEM")))
        return recusa("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \rPor favor, "
                      "verifique na aba CIAP dentro da aba Patrimônio!");
    // The total is read from the row the query stands on, so this line depends on the check for an
    // empty result above.
    const oraemu::Decimal total = Valor(*Q_CiapBem, "TOTAL_PARCELAS"), credito = Valor(i, "VALOR_BASE_CIAP_BEM");
    // Compared to four decimals while the message prints two: 999.99996 matches a credit of 1000,
    // but 999.9999 is refused although both print alike.
    if (!(total.Round(4) == credito.Round(4)))
        return recusa("A Soma das parcelas do CIAP (R$ " + rtl::FormatFloat("#,##0.00", total.ToDouble()) +
                      ") não confere com o valor do Crédito (R$ " + rtl::FormatFloat("#,##0.00", credito.ToDouble()) +
                      "). \rPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!");
    return true;
}

// ---- the box, the credit and the count ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::cbGerarCIAPClick(rtl::TObject*) {
    // The box follows its column also while no item is open here.
    if (!MainTable) return;
    db::TDataSet& i = *MainTable;
    const bool edita = MainEditando();
    // Shows or hides the credit controls together and skips a pointer that is null.
    auto mostra = [&](bool v) {
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(lblValorCredito), static_cast<vcl::TControl*>(DBValorCredito),
                                 static_cast<vcl::TControl*>(lblValorOriginalCiap),
                                 static_cast<vcl::TControl*>(dbeValorOriginalCiap),
                                 static_cast<vcl::TControl*>(bGerarParcelas)})
            if (c) c->SetVisible(v);
    };
    auto parcelas = [&](bool v) {
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(lblNumeroParcela), static_cast<vcl::TControl*>(cbNumeroParcela),
                                 static_cast<vcl::TControl*>(lblValorParcela), static_cast<vcl::TControl*>(edtValorParcela)})
            c->SetVisible(v);
    };
    // 1
    if (cbGerarCIAP->Checked() && edita) {
        // Reached only with the box ticked and the item in edit. A ticked box on an item that is
        // merely viewed takes the other branch, which hides the controls and closes the query but
        // writes nothing.
        mostra(true);
        cxgCiap->SetEnabled(true);
        // A transfer lets the user choose the count and change single instalments; a purchase has
        // a fixed count, so its count and instalment controls stay hidden.
        const bool transferencia = vOperacaoControlePatrimonial == "T";
        parcelas(transferencia);
        // Must follow mostra(true), which has just made these two visible. With 48 instalments the
        // original credit equals the credit (see DBValorCreditoExit), so a purchase has nothing to
        // type there.
        if (!transferencia) {
            if (lblValorOriginalCiap) lblValorOriginalCiap->SetVisible(false);
            dbeValorOriginalCiap->SetVisible(false);
        }
        // The column is found by its bound field, so the grid's columns may be reordered without
        // touching this loop.
        for (int k = 0; k < cxgCiapDBTableView1->ColumnCount(); ++k)
            if (cxgCiapDBTableView1->Columns(k)->BoundFieldName() == "VALOR")
                cxgCiapDBTableView1->Columns(k)->Options.Editing = transferencia;
        // The set-up at show (tag 0) keeps a transfer's stored count.
        if (!transferencia)
            i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(48);
        else if (cbGerarCIAP->Tag == 1)
            i.FieldByName("NUMERO_PARCELA_CIAP_BEM").Clear();
        Q_CiapBem->Close();
        Q_CiapBem->Open();
    } else {
        // 2
        mostra(false);
        parcelas(false);
        edtValorParcela->SetValue(0);
        // Erases the stored CIAP data only outside the set-up at show (tag 0) and with the item in
        // edit, so opening the screen on an item without CIAP changes nothing.
        if (cbGerarCIAP->Tag == 1 && edita) {
            i.FieldByName("GERAR_CIAP_BEM").SetValue(0);
            // Must be read before the column is set to zero on the next line, or the old and the
            // new credit would both be 0.
            valorBaseCiapOld = ValorOuZero(i, "VALOR_BASE_CIAP_BEM");
            i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(0);
            valorBaseCiapNew = 0;
            i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(0);
            i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(0);
            // The cleared item is stored before its instalments are deleted: if storing raises an
            // error, the delete, which commits at once, is not reached.
            gravaItemSemEventos();
            excluirCiapItem(Numero(i, "SEQUENCIAL_ITEM_ENTRADA"));
        }
        Q_CiapBem->Close();
        cxgCiap->SetEnabled(false);
    }
    // 3
    if (MainEditando()) Base_Depreciacao_Bem();
}

// Keeps the credit as it was on entering the field; DBValorCreditoExit compares against it to tell
// whether anything changed.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoEnter(rtl::TObject*) {
    LembraValor("VALOR_BASE_CIAP_BEM", valorBaseCiapOld);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoExit(rtl::TObject*) {
    if (!MainEditando()) return;
    db::TDataSet& i = *MainTable;
    // 1
    const double credito = Numero(i, "VALOR_BASE_CIAP_BEM");
    // A credit without a count gets the full 48, so 4800 means instalments of 100; a credit of
    // zero loses its count. A count already chosen, such as 36, is left alone.
    if (credito != 0 && Numero(i, "NUMERO_PARCELA_CIAP_BEM") == 0)
        i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(48);
    else if (credito == 0)
        i.FieldByName("NUMERO_PARCELA_CIAP_BEM").Clear();
    // 2
    valorBaseCiapNew = ValorOuZero(i, "VALOR_BASE_CIAP_BEM");
    // 3
    if (Numero(i, "NUMERO_PARCELA_CIAP_BEM") == 48)
        i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(i.FieldByName("VALOR_BASE_CIAP_BEM").Value());
    // 4
    if (Iguais(valorBaseCiapOld, valorBaseCiapNew)) return;
    // Only a changed credit comes this far. The instalment is reset first because it belonged to
    // the old credit; for a transfer cbNumeroParcelaChange then works it out again from the new
    // one.
    edtValorParcela->SetValue(0);
    Base_Depreciacao_Bem();
    if (vOperacaoControlePatrimonial == "T") cbNumeroParcelaChange(cbNumeroParcela);
}

// Also called directly by DBValorCreditoExit. It changes only the edit on the screen, not the
// item, and so needs no check for edit mode.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaChange(rtl::TObject*) {
    // The position in the list is itself used as the count, so entry 36 has to stand at index 36.
    // Index 0 and -1 (nothing selected) count as no choice, which also keeps the division below
    // from a zero divisor.
    const int n = cbNumeroParcela->ItemIndex();
    if (n <= 0) {
        edtValorParcela->SetValue(0);
        return;
    }
    const oraemu::Decimal v =
        oraemu::Decimal::Divide(Valor(*MainTable, "VALOR_BASE_CIAP_BEM"), oraemu::Decimal::Of(int64_t(n)));
    // Three decimals: a credit of 1000 over 36 shows 27.778. bGerarParcelasClick passes this
    // rounded figure on while the edit is visible.
    edtValorParcela->SetValue(v.Round(3).ToDouble());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaExit(rtl::TObject*) {
    if (!MainEditando()) return;
    db::TDataSet& i = *MainTable;
    // With a count of 36, a credit of 3000 and an original of 3000, the original goes back to 0;
    // an original of 4000 is kept.
    if (cbNumeroParcela->ItemIndex() != 48) {
        dbeValorOriginalCiap->SetEnabled(true);
        // A different original must be typed.
        if (Iguais(ValorOuZero(i, "VALOR_ORIGINAL_CIAP_BEM"), ValorOuZero(i, "VALOR_BASE_CIAP_BEM")))
            i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(0);
    } else {
        // At the full 48 the original is by definition the credit, so it is copied and locked.
        dbeValorOriginalCiap->SetEnabled(false);
        i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(i.FieldByName("VALOR_BASE_CIAP_BEM").Value());
    }
}

// ---- "Gerar Parcelas" ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::bGerarParcelasClick(rtl::TObject*) {
    // Outside a purchase or transfer under asset control, or with the item not in edit, the click
    // does nothing and gives no message.
    if (!ComCiap(*this) || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    // 1, 2
    if (Numero(i, "NUMERO_PARCELA_CIAP_BEM") <= 0) {
        vcl::MessageDlg("O número de parcelas do CIAP deve ser informado. Por favor verifique!", vcl::mtError,
                        {vcl::mbOK});
        // Abort raises the silent exception: the handler ends here, before anything is stored, and
        // no second message appears.
        rtl::Abort();
    }
    if (Numero(i, "VALOR_BASE_CIAP_BEM") <= 0) {
        vcl::MessageDlg("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!", vcl::mtError,
                        {vcl::mbOK});
        rtl::Abort();
    }
    // 3
    gravaItemSemEventos();
    // 4: the instalment unrounded, the database rounds each
    const oraemu::Decimal parcela =
        ValorParcela() == 0 || !edtValorParcela->Visible()
            ? oraemu::Decimal::Divide(Valor(i, "VALOR_BASE_CIAP_BEM"), Valor(i, "NUMERO_PARCELA_CIAP_BEM"))
            : U_Geral::Exato(ValorParcela());
    // 5
    Consulta g;
    // The procedure works in the database, which is why the item is stored before this call.
    // Unlike the block in excluirCiapItem, this one holds no COMMIT of its own.
    g.Linha("begin /*PRG #1757*/")
        .Linha("  KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(:SEQUENCIAL_ITEM_ENTRADA,")
        .Linha("    :NUMERO_PARCELAS, :VALOR_CREDITO, :VALOR_PARCELA);")
        .Linha("end;");
    g.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    g.ParamByName("NUMERO_PARCELAS").SetValue(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").Value());
    g.ParamByName("VALOR_CREDITO").SetValue(i.FieldByName("VALOR_BASE_CIAP_BEM").Value());
    // With the edit hidden or zero the plain quotient is sent, 1000 over 48 as 20.8333 and so on;
    // a visible 27.778 is sent as it stands.
    g.ParamByName("VALOR_PARCELA").SetAsFloat(parcela.ToDouble());
    g.ExecSQL();
    // 6
    gravaItemSemEventos();
    // The rows were written by the database behind the query's back, so only a new open brings
    // them into the grid.
    Q_CiapBem->Close();
    Q_CiapBem->Open();
    // Edit on an empty dataset starts an insert, which would add a blank instalment; hence the
    // test.
    if (!Q_CiapBem->IsEmpty()) Q_CiapBem->Edit();
}
