/*
 * Lets the user cut part of the item focused in the order detail and writes the cut to the
 * database. CortaItem creates the dialog and shows it modally; the constructor binds its texts to
 * the detail's item source, FormShow fits the number edit to the item's unit, and
 * btnCortarProdutoClick checks the input, runs one PL/SQL block and closes. The dialog has no
 * dataset of its own: it reads the current row of Q_Item_Pedido through the global
 * F_DigitacaoPedidoDetalhe, which must be set before the dialog is shown. AdicionaEmReplicacao
 * only builds text, for blocks that write in replication mode.
 */
#include "sales/U_DigitacaoPedidoCorteProduto.h"

#include <algorithm>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

namespace {

// A null counts as zero, so an item that was never cut (null QUANTIDADE_CORTE) can be subtracted
// and added like any other.
double NumeroCorte(const db::TField& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }

}  // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoCorteProduto");
    SetCaption("Cortar Produto do Pedido");
    Position = poScreenCenter;
    ClientWidth = 520;
    ClientHeight = 300;
    ClearOnFree(F_DigitacaoPedidoCorteProduto);

    btnCortarProduto = Make<TSpeedButton>(this, ToolBar1, "btnCortarProduto")
                           .Caption("&Cortar Produto").Hint("Cortar Produto do Pedido").ShowHint(true).Size(90, 26);
    btnCortarProduto->Tag = 0;
    B_Sair->Tag = 1;
    CortarProduto1 = Make<TMenuItem>(this, PopupMenu3, "CortarProduto1").Caption("Cortar Produto");

    pnlItem = Make<TPanel>(this, this, "pnlItem").Align(alClient);
    db::TDataSource* itens = F_DigitacaoPedidoDetalhe ? F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido : nullptr;
    auto texto = [&](const char* nome, const char* campo, int left, int top, int width) {
        TDBText* t = Make<TDBText>(this, pnlItem, nome).Bounds(left, top, width, 17);
        t->SetDataSource(itens);
        t->SetDataField(campo);
        return t;
    };
    auto rotulo = [&](const char* caption, int left, int top) {
        Make<TLabel>(this, pnlItem, "").Caption(caption).Pos(left, top);
    };
    rotulo("Produto", 8, 8);
    dbCodigoProduto = texto("dbCodigoProduto", "CODIGO_PRODUTO", 120, 8, 60);
    dbNome = texto("dbNome", "NOME", 184, 8, 320);
    const struct {
        const char* Titulo;
        const char* Nome;
        const char* Campo;
        TDBText** Destino;
    } valores[] = {{"Quantidade", "dbQuantidade", "QUANTIDADE", &dbQuantidade},
                   {"Valor Unitário", "dbValorUnitario", "VALOR_UNITARIO", &dbValorUnitario},
                   {"Quantidade Original", "dbQuantidadeOriginal", "QUANTIDADE_ORIGINAL", &dbQuantidadeOriginal},
                   {"Quantidade Já Cortada", "dbQuantidadeCorte", "QUANTIDADE_CORTE", &dbQuantidadeCorte}};
    // `top` walks down 24 pixels a row (32, 56, 80, 104) and ends at 128, where the edit goes.
    // `unidade` advances only on quantity rows: the unit price gets no unit text, so the three
    // quantities fill dbUnidade[0] to [2], named dbUnidade1 to dbUnidade3. A further quantity row
    // would overrun that array.
    int top = 32, unidade = 0;
    for (const auto& v : valores) {
        rotulo(v.Titulo, 8, top);
        *v.Destino = texto(v.Nome, v.Campo, 120, top, 90);
        if (v.Destino != &dbValorUnitario) {
            const std::string nome = "dbUnidade" + std::to_string(unidade + 1);
            dbUnidade[unidade] = texto(nome.c_str(), "DESC_UNIDADE", 214, top, 40);
            ++unidade;
        }
        top += 24;
    }
    rotulo("Quantidade à Cortar", 8, top + 4);
    nedtQtdeCortar = Make<TNumEdit>(this, pnlItem, "nedtQtdeCortar").Bounds(120, top, 90, 21);
    rotulo("Justificativa", 8, top + 32);
    mmJustificativa = Make<TMemo>(this, pnlItem, "mmJustificativa").Bounds(120, top + 30, 384, 80);
    mmJustificativa->MaxLength = 100;

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoCorteProduto::FormShow);
    OnKeyUp = rtl::Bind(this, &TF_DigitacaoPedidoCorteProduto::FormKeyUp);
    btnCortarProduto->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick);
    CortarProduto1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoCorteProduto::CortarProduto1Click);
}

// Dereferences the global without a test, so everything that calls it needs the order detail open.
TF_DigitacaoPedidoDetalhe& TF_DigitacaoPedidoCorteProduto::Pedido() const { return *F_DigitacaoPedidoDetalhe; }

// The formats are set on the fields of the detail's own dataset, so they stay there after the
// dialog closes and are set again for the item focused at the next showing. A field that is absent
// or not numeric is passed over.
void TF_DigitacaoPedidoCorteProduto::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    db::TQuery* item = Pedido().Q_Item_Pedido;
    const bool peso = item->FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P";
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_ORIGINAL", "QUANTIDADE_CORTE"})
        if (auto* f = dynamic_cast<db::TNumericField*>(item->FindField(c))) f->DisplayFormat = peso ? "###,##0.000" : "###,##0";
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    nedtQtdeCortar->SetValue(0);
    // Emptied after the value is zeroed, so the box opens blank instead of showing a number the
    // user would have to erase.
    nedtQtdeCortar->SetText("");
}

// Enter or Tab confirms the cut only once both the quantity and the justification are filled;
// until then the keys just move through the form.
void TF_DigitacaoPedidoCorteProduto::FormKeyUp(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if ((Key == vcl::VK_RETURN || Key == vcl::VK_TAB) && nedtQtdeCortar->Value() > 0 &&
        !mmJustificativa->Text().empty())
        btnCortarProduto->Click();
}

void TF_DigitacaoPedidoCorteProduto::CortarProduto1Click(rtl::TObject* Sender) { btnCortarProdutoClick(Sender); }

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(rtl::TObject*) {
    // The popup item calls this handler directly, so a disabled button has to be tested here as
    // well.
    if (!btnCortarProduto->Enabled()) return;
    const double corte = static_cast<double>(nedtQtdeCortar->Value());
    if (corte <= 0) {
        vcl::MessageDlg("A quantidade à cortar deve ser maior que zero!", vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    if (mmJustificativa->Text().empty()) {
        vcl::MessageDlg("A Justificativa deve ser preenchida!", vcl::mtInformation, {vcl::mbOK}, 0);
        if (mmJustificativa->CanFocus()) mmJustificativa->SetFocus();
        return;
    }
    db::TQuery* item = Pedido().Q_Item_Pedido;
    // Quantities have three decimals: compared and written at that scale,
    // so cutting exactly the remainder is never refused by a binary
    // residue (12,7 - 0,3 is 12,3999... in a double).
    const auto milesimos = [](double v) { return rtl::SimpleRoundTo(v, -3); };
    const double quantidade = NumeroCorte(item->FieldByName("QUANTIDADE"));
    const double cortado = NumeroCorte(item->FieldByName("QUANTIDADE_CORTE"));
    // The limit is the original quantity less all earlier cuts, not the current quantity. With 10
    // original and 4 already cut, 6 is accepted and 6.001 is refused.
    if (milesimos(corte) > milesimos(NumeroCorte(item->FieldByName("QUANTIDADE_ORIGINAL")) - cortado)) {
        vcl::MessageDlg("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original "
                        "do item do pedido!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    // The current quantity may be smaller than that limit, so the result is held at zero. Rounding
    // matters here too: the block's DECODE sets EXPEDIDO to 1 only when :QUANTIDADE is exactly 0.
    const double novaQuantidade = std::max(0.0, milesimos(quantidade - corte));

    // Both updates go in one block with a single COMMIT at its end. If the second one fails, its
    // handler raises the error again, the COMMIT is never reached and the new quantity is not kept
    // without its cut record.
    foundation_detail::Consulta q;
    q.Linha("BEGIN /*PRG #8960*/")
        .Linha("  UPDATE KORVA_VEN.ITEM_PEDIDO")
        .Linha("     SET QUANTIDADE = :QUANTIDADE")
        .Linha("   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;");
    // The cut's stamps are written in replication mode, as the head office
    // keeps them. The cut total keeps growing, so what earlier recoveries
    // brought back stays counted against it: only the new part is pending.
    U_DigitacaoPedidoCorteProduto::AdicionaEmReplicacao(q, "  ", {"UPDATE KORVA_VEN.ITEM_PEDIDO",
                                                                  "   SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0),",
                                                                  "       DATA_CORTE = SYSDATE,",
                                                                  "       USUARIO_CORTE = USER,",
                                                                  "       QUANTIDADE_CORTE = :QUANTIDADE_CORTE,",
                                                                  "       JUSTIFICATIVA_CORTE = :JUSTIFICATIVA_CORTE,",
                                                                  "       EXPEDIDO = DECODE(:QUANTIDADE, 0, 1, 0)",
                                                                  " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;"});
    q.Linha("  COMMIT;").Linha("END;");
    // Bound once but used twice in the block: as the new quantity and in the EXPEDIDO test.
    q.ParamByName("QUANTIDADE").SetAsFloat(novaQuantidade);
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    // The column holds a running total: with 4 cut before and 1.5 cut now it becomes 5.5.
    q.ParamByName("QUANTIDADE_CORTE").SetAsFloat(milesimos(cortado + corte));
    q.ParamByName("JUSTIFICATIVA_CORTE").SetAsString(mmJustificativa->Text());
    // An error from the database leaves before Close, so the dialog stays open with what was
    // typed.
    q.ExecSQL();
    Close();
}

namespace U_DigitacaoPedidoCorteProduto {

// Each element of `comandos` becomes one line of the block, taken as it stands, so together they
// must form complete statements with their semicolons. Parameters inside them are bound by the
// caller, who also supplies the outer BEGIN, COMMIT and END.
void AdicionaEmReplicacao(db::TQuery& Bloco, const std::string& recuo, std::initializer_list<std::string> comandos) {
    auto& sql = Bloco.SQL();
    sql.Add(recuo + "BEGIN");
    sql.Add(recuo + "  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;");
    for (const std::string& c : comandos) sql.Add(recuo + "  " + c);
    sql.Add(recuo + "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;");
    sql.Add(recuo + "EXCEPTION");
    sql.Add(recuo + "  WHEN OTHERS THEN");
    sql.Add(recuo + "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;");
    sql.Add(recuo + "    RAISE;");
    sql.Add(recuo + "END;");
}

// `Owner` only owns the dialog; the item itself is found through the global, so both must be the
// same screen. The guard frees the dialog even if ShowModal throws.
void CortaItem(TF_DigitacaoPedidoDetalhe& Owner) {
    rtl::TFreeOnExit<TF_DigitacaoPedidoCorteProduto> dialogo(
        vcl::CreateForm<TF_DigitacaoPedidoCorteProduto>(&Owner, F_DigitacaoPedidoCorteProduto));
    dialogo->ShowModal();
}

}  // namespace U_DigitacaoPedidoCorteProduto
