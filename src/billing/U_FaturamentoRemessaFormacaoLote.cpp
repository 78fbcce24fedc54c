#include "billing/U_FaturamentoRemessaFormacaoLote.h"

#include <string>

#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote = nullptr;

using vcl::Make;

namespace {

[[noreturn]] void ErroFormacaoLote(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
    throw rtl::EAbort();
}

// The quantity of the invoice N's items of a material.
std::string QuantidadeNota(const std::string& material) {
    return "(SELECT SUM(NVL(I2.QUANTIDADE_COMERCIAL, I2.QUANTIDADE)) FROM KORVA_NFE.ITEM_NOTA I2, KORVA_VEN.PRODUTO P2"
           " WHERE I2.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO"
           " AND P2.CODIGO_MATERIAL = " +
           material + ")";
}

// The lot-formation remittances of the export order `pedido`: authorised
// invoices N with an item I of a lot-formation CFOP, and their outbound
// invoice S. Only the exporter's own remittances: companies share numbers.
std::string NotaRemessa(const std::string& pedido) {
    return "   AND N.SITUACAO = 'A'"
           "   AND N.CODIGO_EMPRESA = (SELECT PE.CODIGO_EMPRESA FROM KORVA_VEN.PEDIDO PE"
           "                            WHERE PE.SEQUENCIAL_PEDIDO = " +
           pedido +
           ")"
           "   AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
           "   AND TRUNC(TO_NUMBER(I.CFOP)) IN (SELECT NO.CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.NATUREZA_OPERACAO NO"
           "                                     WHERE NVL(NO.REMESSA_FORMACAO_LOTE, 0) = 1)"
           "   AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
           "   AND PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO";
}

}  // namespace

std::string FormacaoLoteExportado(const std::string& MaterialExpr, const std::string& OutroItem) {
    // Cancelled orders and orders with a return report give their quantity back.
    return "NVL((SELECT SUM(NVL(X.QUANTIDADE_EXPORTADA, 0))"
           "       FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO X, KORVA_VEN.ITEM_PEDIDO XI, KORVA_VEN.PEDIDO XP"
           "      WHERE X.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA"
           "        AND X.CODIGO_MATERIAL = " +
           MaterialExpr +
           "        AND XI.SEQUENCIAL_ITEM_PEDIDO = X.SEQUENCIAL_ITEM_PEDIDO"
           "        AND XP.SEQUENCIAL_PEDIDO = XI.SEQUENCIAL_PEDIDO"
           "        AND NVL(XP.SITUACAO, ' ') <> 'C'"
           "        AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B"
           "                         WHERE B.SEQUENCIAL_PEDIDO = XP.SEQUENCIAL_PEDIDO)" +
           (OutroItem.empty() ? std::string() : "        AND X.SEQUENCIAL_ITEM_PEDIDO <> " + OutroItem) + "), 0)";
}

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_FaturamentoRemessaFormacaoLote");
    SetCaption("Remessa Formação Lote");
    Position = poScreenCenter;
    ClientWidth = 760;
    ClientHeight = 430;
    ClearOnFree(F_FaturamentoRemessaFormacaoLote);
    B_Confirmar = Make<TSpeedButton>(this, ToolBar1, "B_Confirmar")
                      .Caption("&Ok")
                      .Hint("Confirmar Remessa Formação Lote")
                      .ShowHint(true)
                      .Size(65, 26);
    B_Confirmar->Tag = 0;
    B_Sair->Tag = 1;
    B_Sair->SetCaption("&Cancelar");
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);

    auto* topo = Make<TPanel>(this, this, "pnlDados").Align(alTop).Height(112).Get();
    Make<TLabel>(this, topo, "lblRomaneio").Caption("Romaneio").Pos(8, 10);
    txtRomaneio = Make<TLabel>(this, topo, "txtRomaneio").Caption("").Pos(90, 10);
    Make<TLabel>(this, topo, "lblPedido").Caption("Pedido").Pos(8, 36);
    edtPedido = Make<TNumEdit>(this, topo, "edtPedido").Bounds(90, 32, 90, 21);
    edtPedido->SetDecimals(0);
    btnPedido = Make<TSpeedButton>(this, topo, "btnPedido").Caption("...").Bounds(182, 32, 22, 21);
    txtPedido = Make<TLabel>(this, topo, "txtPedido").Caption("").Pos(210, 36);
    Make<TLabel>(this, topo, "lblNFeLote").Caption("NFe Lote").Pos(8, 62);
    edtNFeLote = Make<TNumEdit>(this, topo, "edtNFeLote").Bounds(90, 58, 90, 21);
    edtNFeLote->SetDecimals(0);
    btnNFeLote = Make<TSpeedButton>(this, topo, "btnNFeLote").Caption("...").Bounds(182, 58, 22, 21);
    txtNFeLote = Make<TLabel>(this, topo, "txtNFeLote").Caption("").Pos(210, 62);
    Make<TLabel>(this, topo, "lblNumeroRE").Caption("Número RE").Pos(8, 88);
    edtNumeroRE = Make<TEdit>(this, topo, "edtNumeroRE").Bounds(90, 84, 200, 21);

    Q_Transacao = billing_detail::ConsultaNomeada(this, "Q_Transacao", {"select 1 from dual"});
    // The remittance's items of the order's materials: by the chosen invoice
    // offering the balance, or by a typed number offering the order item's
    // quantity.
    const std::string juncao = NotaRemessa(":SEQUENCIAL_PEDIDO") +
                               "   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                               "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                               "   AND PR.CODIGO_MATERIAL = PI.CODIGO_MATERIAL"
                               "   AND " + QuantidadeNota("PR.CODIGO_MATERIAL") +
                               " >= " + FormacaoLoteExportado("PR.CODIGO_MATERIAL", "");
    const std::string campos =
        "SELECT /*PRG#4407*/ N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.NOME_DEST, S.SEQUENCIAL_NOTA_SAIDA,"
        "       IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.CODIGO_MATERIAL, PR.CODIGO_PRODUTO,"
        "       PR.DESCRICAO DESCRICAO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA, NVL(:NUMERO_RE, RPAD(' ', 30)) NUMERO_RE,";
    const std::string tabelas =
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.ITEM_NOTA I, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PRODUTO PI,"
        "       KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR";
    const std::string saldoOutros = QuantidadeNota("PR.CODIGO_MATERIAL") + " - " +
                                    FormacaoLoteExportado("PR.CODIGO_MATERIAL", "IP.SEQUENCIAL_ITEM_PEDIDO");
    const std::string itens =
        campos + "       " + saldoOutros + " SALDO_REMESSA, " + saldoOutros + " QTDE_EXPORTADA\n" + tabelas +
        "\n WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n" + juncao + "\nUNION\n" + campos + "       " +
        QuantidadeNota("PR.CODIGO_MATERIAL") + " - " + FormacaoLoteExportado("PR.CODIGO_MATERIAL", "") +
        " SALDO_REMESSA, NVL(IP.QUANTIDADE, 0) QTDE_EXPORTADA\n" + tabelas +
        "\n WHERE N.NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n" + juncao;
    Q_Itens = billing_detail::ConsultaNomeada(this, "Q_Itens", {itens.c_str()});
    Q_Itens->SetCachedUpdates(true);
    UPD_Itens = Make<db::TUpdateSQL>(this, "UPD_Itens");
    Q_Itens->SetUpdateObject(UPD_Itens);
    DS_Itens = Make<db::TDataSource>(this, "DS_Itens");
    DS_Itens->SetDataSet(Q_Itens);

    grdItens = Make<TcxGrid>(this, this, "grdItens").Align(alClient);
    grdItensDBTableView1 = Make<TcxGridDBTableView>(this, grdItens, "grdItensDBTableView1");
    grdItensLevel1 = Make<TcxGridLevel>(this, grdItens, "grdItensLevel1");
    grdItensLevel1->SetGridView(grdItensDBTableView1);
    grdItensDBTableView1->DataController.SetDataSource(DS_Itens);
    grdItensDBTableView1->OptionsData.Inserting = false;
    grdItensDBTableView1->OptionsData.Deleting = false;
    grdItensDBTableView1->OptionsView.GroupByBox = false;
    const struct {
        const char* Campo;
        const char* Titulo;
        bool Editavel;
    } colunas[] = {{"CODIGO_PRODUTO", "Produto", false},
                   {"DESCRICAO_PRODUTO", "Descrição", false},
                   {"SALDO_REMESSA", "Qtde Lote", false},
                   {"QTDE_EXPORTADA", "Qtde Exportada", true},
                   {"NUMERO_RE", "Número RE", true}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, grdItensDBTableView1, std::string("grdItensDBTableView1") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = c.Editavel;
    }
    pnlAguarde = Make<TPanel>(this, this, "pnlAguarde")
                     .Caption("Por favor aguarde... Localizando os dados da NFe Lote Informada")
                     .Bounds(180, 180, 400, 50)
                     .Get();
    pnlAguarde->SetVisible(false);

    OnShow = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::FormShow);
    btnPedido->OnClick = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::btnPedidoClick);
    edtPedido->OnKeyDown = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtPedidoKeyDown);
    edtPedido->OnExit = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtPedidoExit);
    btnNFeLote->OnClick = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick);
    edtNFeLote->OnKeyDown = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteKeyDown);
    edtNFeLote->OnEnter = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter);
    edtNFeLote->OnExit = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit);
    edtNumeroRE->OnExit = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit);
    Q_Itens->AfterOpen = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::Q_ItensAfterOpen);
    Q_Itens->BeforePost = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost);
    B_Confirmar->OnClick = rtl::Bind(this, &TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick);
}

void TF_FaturamentoRemessaFormacaoLote::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    txtRomaneio->SetCaption(rtl::FloatToStr(FSequencialRomaneio));
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    FSequencialPedido = FSequencialPedidoOLD = 0;
    edtPedido->SetValue(0);
    edtNFeLote->SetValue(0);
    txtPedido->SetCaption("");
    txtNFeLote->SetCaption("");
    edtNumeroRE->SetText("");
    edtNumeroRE->SetEnabled(false);
    Q_Transacao->Close();
    Q_Transacao->Open();
    db::TQuery q;
    billing_detail::Linhas(&q, {"select sequencial_pedido ", "  from korva_ven.pedido ",
                                " where sequencial_romaneio = :sequencial_romaneio"});
    q.ParamByName("sequencial_romaneio").SetAsFloat(FSequencialRomaneio);
    q.Open();
    if (q.RecordCount() == 1) {
        edtPedido->SetValue(q.Fields(0).AsFloat());
        edtPedidoExit(edtPedido);
    }
}

// ---- the order ----------------------------------------------------------------------------------

void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(rtl::TObject*) {
    const rtl::Variant pedido = PesquisaGlobal5()->Open(
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTAZIA \"Nome Fantasia\"\n"
        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIN.CLIENTE C\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = " +
            rtl::FloatToStr(FSequencialRomaneio) +
            "\n"
            "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "   AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1\n"
            "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        1, 1, 4, pgWordSearch);
    if (pedido.IsNullOrEmpty()) return;
    edtPedido->SetValue(rtl::StrToFloatDef(rtl::VarToStr(pedido), 0));
    edtPedidoExit(edtPedido);
}

void TF_FaturamentoRemessaFormacaoLote::edtPedidoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) btnPedido->Click();
}

void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(rtl::TObject*) {
    FSequencialPedido = double(edtPedido->Value());
    auto limpaNota = [this] {
        edtNFeLote->SetValue(0);
        edtNFeLoteExit(edtNFeLote);
    };
    if (FSequencialPedido <= 0) {
        txtPedido->SetCaption("");
        FSequencialPedidoOLD = 0;
        limpaNota();
        return;
    }
    db::TQuery q;
    billing_detail::Linhas(&q, {
        "SELECT /*PRG#4407*/ C.NOME_FANTAZIA",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIN.CLIENTE C",
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1",
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
    });
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    q.Open();
    if (q.IsEmpty()) {
        // The clerk hears of the order first; clearing the invoice may then
        // have its own word.
        vcl::MessageDlg("Atenção! Pedido não localizado. Por favor verifique! ", vcl::mtError, {vcl::mbOK});
        txtPedido->SetCaption("");
        FSequencialPedidoOLD = 0;
        limpaNota();
        rtl::Abort();
    }
    txtPedido->SetCaption(q.Fields(0).AsString());
    if (FSequencialPedido != FSequencialPedidoOLD) limpaNota();
    FSequencialPedidoOLD = FSequencialPedido;
}

// ---- the remittance invoice ---------------------------------------------------------------------

void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(rtl::TObject*) {
    if (FSequencialPedido <= 0) {
        if (edtPedido->CanFocus()) edtPedido->SetFocus();
        ErroFormacaoLote("Atenção! É necessário informa o Pedido. Por favor verifique! ");
    }
    const std::string pedido = rtl::FloatToStr(FSequencialPedido);
    const rtl::Variant nota = PesquisaGlobal5()->Open(
        "SELECT /*PRG#4407*/ N.ID_NOTA_FISCAL \"Chave\", N.DATA_EMISSAO \"Emissão\", N.ESPECIE \"Espécie\",\n"
        "       N.SERIE \"Série\", N.NUMERO_DOCUMENTO \"Número\", N.NOME_DEST \"Destinatário\",\n"
        "       SUM(NVL(I.QUANTIDADE_COMERCIAL, I.QUANTIDADE)) \"Qtde Enviada\", MAX(I.UNIDADE_MEDIDA) \"Unidade\"\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.ITEM_NOTA I, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PRODUTO PI\n"
        " WHERE 1 = 1" +
            NotaRemessa(pedido) +
            "\n   AND PI.CODIGO_MATERIAL IN (SELECT PR.CODIGO_MATERIAL FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR"
            "\n                               WHERE IP.SEQUENCIAL_PEDIDO = " +
            pedido +
            "\n                                 AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)"
            "\n   AND " +
            QuantidadeNota("PI.CODIGO_MATERIAL") + " > " + FormacaoLoteExportado("PI.CODIGO_MATERIAL", "") +
            "\n GROUP BY N.ID_NOTA_FISCAL, N.DATA_EMISSAO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.NOME_DEST"
            "\n ORDER BY N.DATA_EMISSAO DESC",
        1, 1, 4, pgWordSearch);
    if (nota.IsNullOrEmpty()) return;
    FIDNotaFiscalOld = 0;
    FNumeroNFe = 0;
    FNumeroNFeOld = 0;
    FIDNotaFiscal = rtl::StrToFloatDef(rtl::VarToStr(nota), 0);
    // The choice is searched by its key alone: the number still in the edit
    // belongs to the earlier invoice.
    edtNFeLote->SetValue(0);
    edtNFeLoteExit(edtNFeLote);
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) btnNFeLote->Click();
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(rtl::TObject*) { FNumeroNFeOld = double(edtNFeLote->Value()); }

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(rtl::TObject*) {
    FNumeroNFe = double(edtNFeLote->Value());
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe == FNumeroNFeOld) return;
    // One key per search, or the rows of two invoices come together: a newly
    // typed number drops the earlier choice, a choice is searched without a
    // number. A cleared edit searches the choice again.
    if (FNumeroNFe != FNumeroNFeOld && FNumeroNFe > 0) FIDNotaFiscal = 0;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote->SetValue(0);
        txtNFeLote->SetCaption("");
        return;
    }
    pnlAguarde->SetVisible(true);
    try {
        Q_Itens->Close();
        Q_Itens->ParamByName("ID_NOTA_FISCAL").SetAsFloat(FIDNotaFiscal);
        Q_Itens->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
        const std::string re = edtNumeroRE->Text();
        if (re.empty())
            Q_Itens->ParamByName("NUMERO_RE").Clear();
        else
            Q_Itens->ParamByName("NUMERO_RE").SetAsString(re);
        Q_Itens->ParamByName("NUMERO_DOCUMENTO").SetAsFloat(FIDNotaFiscal > 0 ? 0 : FNumeroNFe);
        Q_Itens->Open();
    } catch (...) {
        pnlAguarde->SetVisible(false);
        throw;
    }
    pnlAguarde->SetVisible(false);
    if (Q_Itens->IsEmpty())
        ErroFormacaoLote("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! ");
    Q_Itens->First();
    txtNFeLote->SetCaption(Q_Itens->FieldByName("NOME_DEST").AsString());
    FIDNotaFiscal = FIDNotaFiscalOld = Q_Itens->FieldByName("ID_NOTA_FISCAL").AsFloat();
    FNumeroNFe = FNumeroNFeOld = Q_Itens->FieldByName("NUMERO_DOCUMENTO").AsFloat();
    edtNFeLote->SetValue(FNumeroNFe);
}

// ---- the items ----------------------------------------------------------------------------------

void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(rtl::TObject*) {
    const std::string re = edtNumeroRE->Text();
    if (rtl::Trim(re).empty() || !Q_Itens->Active()) return;
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        if (!rtl::Trim(Q_Itens->FieldByName("NUMERO_RE").AsString()).empty()) continue;
        Q_Itens->Edit();
        Q_Itens->FieldByName("NUMERO_RE").SetAsString(re);
        Q_Itens->Post();
    }
    Q_Itens->First();
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensAfterOpen(db::TDataSet& DataSet) {
    edtNumeroRE->SetEnabled(!DataSet.IsEmpty());
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(db::TDataSet& DataSet) {
    auto recusa = [&DataSet](const char* texto) {
        DataSet.Cancel();
        ErroFormacaoLote(texto);
    };
    if (DataSet.FieldByName("QTDE_EXPORTADA").AsFloat() > DataSet.FieldByName("SALDO_REMESSA").AsFloat())
        recusa("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
    // An RE of blanks is a typed RE; only a cleared one is missing.
    if (DataSet.FieldByName("NUMERO_RE").AsString().empty())
        recusa("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
}

void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(rtl::TObject*) {
    // The button takes no focus: the edit still focused is left first, so
    // that its exit puts the typed RE into the rows or reloads them for a
    // typed order or invoice, and a refusal there stops the confirmation.
    SetActiveControl(nullptr);
    if (double(edtPedido->Value()) <= 0) {
        vcl::MessageDlg("É obrigatório informar o Pedido.", vcl::mtError, {vcl::mbOK});
        if (edtPedido->CanFocus()) edtPedido->SetFocus();
        throw rtl::EAbort();
    }
    if (double(edtNFeLote->Value()) <= 0) {
        vcl::MessageDlg("É obrigatório informar a NFe Lote.", vcl::mtError, {vcl::mbOK});
        if (edtNFeLote->CanFocus()) edtNFeLote->SetFocus();
        throw rtl::EAbort();
    }
    if (rtl::Trim(edtNumeroRE->Text()).empty()) {
        vcl::MessageDlg("É obrigatório informar o Número RE.", vcl::mtError, {vcl::mbOK});
        if (edtNumeroRE->CanFocus()) edtNumeroRE->SetFocus();
        throw rtl::EAbort();
    }
    if (!Q_Itens->Active() || Q_Itens->IsEmpty()) {
        vcl::MessageDlg("Não existem itens para serem incluídos.", vcl::mtError, {vcl::mbOK});
        if (edtNumeroRE->CanFocus()) edtNumeroRE->SetFocus();
        throw rtl::EAbort();
    }
    if (Q_Itens->State() == db::dsEdit || Q_Itens->State() == db::dsInsert) Q_Itens->Post();
    // Rows never posted still hold what the search offered (by a typed number,
    // the order item's whole quantity): each meets the row check before
    // anything is written, and a refused row stays current.
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) Q_ItensBeforePost(*Q_Itens);
    db::TDatabase* banco = Q_Transacao->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        db::TQuery grava;
        // The order item's tie to this invoice and material is replaced; the
        // other order items' ties stay.
        billing_detail::Linhas(&grava, {
            "BEGIN",
            "  DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO",
            "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
            "     AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
            "     AND CODIGO_MATERIAL = :CODIGO_MATERIAL;",
            "  INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO",
            "    (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE,",
            "     SEQUENCIAL_NOTA_SAIDA)",
            "  VALUES (KORVA_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :CODIGO_MATERIAL,",
            "          :QUANTIDADE_EXPORTADA, :NUMERO_RE, :SEQUENCIAL_NOTA_SAIDA);",
            "END;",
        });
        for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
            auto campo = [this](const char* n) { return Q_Itens->FieldByName(n).Value(); };
            grava.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(campo("SEQUENCIAL_ITEM_PEDIDO"));
            grava.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(campo("SEQUENCIAL_NOTA_SAIDA"));
            grava.ParamByName("CODIGO_MATERIAL").SetAsString(Q_Itens->FieldByName("CODIGO_MATERIAL").AsString());
            grava.ParamByName("QUANTIDADE_EXPORTADA").SetAsFloat(Q_Itens->FieldByName("QTDE_EXPORTADA").AsFloat());
            grava.ParamByName("NUMERO_RE").SetAsString(Q_Itens->FieldByName("NUMERO_RE").AsString());
            grava.ExecSQL();
        }
        if (banco->InTransaction()) banco->Commit();
    } catch (const rtl::EAbort&) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    } catch (const rtl::Exception& e) {
        if (banco->InTransaction()) banco->Rollback();
        vcl::MessageDlg("Falha ao inserir a Remessa Formação Lote. Erro: " + e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    }
    Close();
}
