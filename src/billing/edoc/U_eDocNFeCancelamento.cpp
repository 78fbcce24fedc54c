/*
 * Gathers the answers needed to cancel fiscal documents and moves already shipped boxes from the
 * cancelled order to a destination order. When the dialog shows, it counts the rows with
 * QTD_ITENS_LEITOR above zero: one such row is answered in edit boxes, several in a grid that
 * writes straight into the caller's query, and ModoGrade tells the other methods which of the two
 * is in use. Transfers are remembered per invoice in FDestinosTransferidos, so that changing the
 * motive or destination, or closing without OK, can undo them. OK runs its checks, computes the
 * answers and hands the dialog to the installed routine; the destroy handler calls whatever
 * routine is still installed, with vCancelar false.
 */
#include "billing/edoc/U_eDocNFeCancelamento.h"

#include <algorithm>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Events.h"
#include "expedition/U_ExportacaoProdutosExpedidos.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_eDocNFeCancelamento* F_eDocNFeCancelamento = nullptr;

namespace U_eDocNFeCancelamento {
// One answer routine shared by the whole program, not one per dialog: each constructor replaces
// it, so the last dialog created decides who is told. It is handed the dialog itself rather than
// separate values.
TProcedimentoCancelamento pProcedure;
// Owner of the dialog that installed pProcedure. The destructor clears the pair just when its own
// owner still matches, so a dialog going away leaves alone a routine that another owner has
// installed since.
rtl::TComponent* pDonoProcedure = nullptr;
}  // namespace U_eDocNFeCancelamento

namespace {

constexpr const char* kRestouExpedicao =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"";

// Shows the warning and then leaves the running handler through EAbort, which the VCL swallows
// without a second message. Nothing after a call to it runs, so any clean-up, such as emptying a
// refused field, has to come before the call.
[[noreturn]] void Aviso(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
    throw rtl::EAbort();
}

// Returns the query still closed: the caller owns it, binds the parameters and opens it. Each
// piece becomes a line of its own in the SQL, so the last word of one piece and the first word of
// the next stay apart.
std::unique_ptr<db::TQuery> Consulta(std::initializer_list<const char*> linhas) {
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// The closed normal receptions of the note, with items, of its company.
constexpr const char* kCondicaoRecepcao =
    "   AND R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL"
    "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"
    "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ITEM_PEDIDO I"
    "                WHERE S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
    "                  AND I.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'L')"
    "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_RECEPCAO_PRODUTO IR WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)";

// The reception lookup's rows for the note and company (numbers of the database).
std::string SqlRecepcoes(double empresa, double nota) {
    // Uses the same condition as ValidarRecepcaoFisica, so the list offers what that check
    // accepts. The lookup receives finished text without parameters, so the two placeholders are
    // replaced by numbers: for company 3 the text reads R.CODIGO_EMPRESA = 3. WHERE 1 = 1 is
    // needed because the shared condition begins with AND.
    return "SELECT R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_RECEPCAO \"Data Recepção\""
           "  FROM KORVA_VEN.RECEPCAO_PRODUTO R WHERE 1 = 1" +
           U_KORVA::SubstituiTexto(U_KORVA::SubstituiTexto(kCondicaoRecepcao, ":CODIGO_EMPRESA", rtl::FloatToStr(empresa)),
                                   ":SEQUENCIAL_NOTA", rtl::FloatToStr(nota)) +
           " ORDER BY R.ID_RECEPCAO_PRODUTO DESC";
}

// The approved orders of the company on a loading list without shipped boxes.
std::string SqlPedidos(double empresa) {
    // NOT EXISTS drops orders that already have lot rows, the same rows EstadoPedido counts as
    // EXPEDIDO_PEDIDO_ATUAL, so an order picked here does not fail that check unless boxes were
    // added in between. The LEFT JOINs keep orders whose client or entity record is missing; they
    // appear with an empty name.
    return "SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\","
           "       E.FANTASIA \"Nome Fantasia\", P.DATA_EMISSAO \"Data Emissao\""
           "  FROM KORVA_VEN.PEDIDO P LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
           "       LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
           " WHERE P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NOT NULL"
           "   AND P.CODIGO_EMPRESA = " + rtl::FloatToStr(empresa) +
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L"
           "                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
           "                      AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
           " ORDER BY P.SEQUENCIAL_PEDIDO DESC";
}

}  // namespace

namespace U_eDocNFeCancelamento {

// Fetches four figures about an order in one query. FROM DUAL gives exactly one row even for an
// unknown order, so the fields are read without an emptiness test; TOTAL 0 then means the order is
// unknown, not approved, of another company or on no loading list. Example: orders 10 and 11 share
// a list and 11 has two lot rows. For order 10 that gives TOTAL 1, EXPEDIDO_PEDIDO 2 (the other
// orders) and EXPEDIDO_PEDIDO_ATUAL 0 (its own).
TEstadoPedido EstadoPedido(double pedido, double empresa) {
    // Each count only over the order approved on a loading list of the company.
    auto q = Consulta(
        {"SELECT (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R",
         "         WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO = 'A'",
         "           AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO) TOTAL,",
         "       (SELECT NVL(MAX(R.EXPEDIDO), 0) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R",
         "         WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO = 'A'",
         "           AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO) EXPEDIDO,",
         "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.PEDIDO O, KORVA_VEN.ITEM_PEDIDO I,",
         "               KORVA_VEN.ITEM_PEDIDO_LOTE L",
         "         WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO = 'A'",
         "           AND O.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO",
         "           AND I.SEQUENCIAL_PEDIDO = O.SEQUENCIAL_PEDIDO",
         "           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO_PEDIDO,",
         "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L",
         "         WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO = 'A'",
         "           AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO_PEDIDO_ATUAL",
         "  FROM DUAL"});
    q->ParamByName("PEDIDO").SetAsFloat(pedido);
    q->ParamByName("EMPRESA").SetAsFloat(empresa);
    q->Open();
    auto n = [&q](const char* campo) { return int(q->FieldByName(campo).AsInteger()); };
    // The values go in by position and are all int, so they must follow the order of the fields in
    // TEstadoPedido: two swapped entries would still compile.
    return {n("TOTAL"), n("EXPEDIDO"), n("EXPEDIDO_PEDIDO"), n("EXPEDIDO_PEDIDO_ATUAL")};
}

}  // namespace U_eDocNFeCancelamento

namespace {

// The number a lookup chose; 0 when cancelled.
double Escolhido(const rtl::Variant& v) {
    // Null, empty and non-numeric results all end as 0, which is why the callers need no more than
    // a test for v <= 0 to leave their fields untouched.
    double d = 0;
    return !v.IsNull() && rtl::TryStrToFloat(v.AsString(), d) ? d : 0;
}

}  // namespace

// Builds the controls in code, with the optional panels hidden until FormShow decides on them.
// Both queries belong to the caller and are kept as plain pointers; they are not freed here and
// must outlive the dialog. Edits in the grid change the caller's own rows.
TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(rtl::TComponent* AOwner, TProcedimentoCancelamento pProcedure,
                                               bool pTabRomaneioVisible, db::TQuery* Q_ParametrosVendas,
                                               db::TQuery* Q_NFeSelecionada)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_eDocNFeCancelamento");
    SetCaption("Cancelamento");
    Position = poScreenCenter;
    ClientWidth = 620;
    ClientHeight = 430;
    ClearOnFree(F_eDocNFeCancelamento);
    // The parameter hides the namespace variable of the same name, so the target has to be written
    // with its namespace.
    U_eDocNFeCancelamento::pProcedure = std::move(pProcedure);
    U_eDocNFeCancelamento::pDonoProcedure = AOwner;
    vTabRomaneioVisible = pTabRomaneioVisible;
    // Switches the whole reader part of the dialog. When it is false, FormShow hides the motive,
    // reception, destination and grid panels, and OK checks nothing beyond the justification.
    vNotaFaturamento = pTabRomaneioVisible;
    vQ_ParametrosVendas = Q_ParametrosVendas;
    vQ_NFeSelecionada = Q_NFeSelecionada;

    // OK goes on the base's tool bar, ahead of its "&Sair".
    B_OK = Make<TSpeedButton>(this, ToolBar1, "B_OK")
               .Caption("&OK").Hint("Confirma os dados").Size(65, 26).Set(&TSpeedButton::Layout, blGlyphTop);
    foundation_detail::ToolButtonLook(B_OK);
    B_OK->Left = 0;
    B_Sair->SetCaption("&Sair");
    B_Sair->Hint = "Fecha a tela";
    B_Sair->Left = B_OK->Width;
    Make<TLabel>(this, this, "lblJustificativa").Caption("Justificativa").Pos(8, 36);
    MemoJustificativaCancelamento =
        Make<TMemo>(this, this, "MemoJustificativaCancelamento").Bounds(8, 52, 600, 80);
    // The cancellation event's xJust takes 255 characters at most (NF-e,
    // CT-e and MDF-e alike) and the stored column 256: a longer text would
    // fail after the document was marked in processing.
    MemoJustificativaCancelamento->MaxLength = 255;

    pnlMotivoCancelamento = Make<TPanel>(this, this, "pnlMotivoCancelamento").Bounds(8, 138, 600, 30).Visible(false);
    Make<TLabel>(this, pnlMotivoCancelamento, "lblMotivo").Caption("Motivo").Pos(4, 8);
    rbDesistenciaVenda =
        Make<TRadioButton>(this, pnlMotivoCancelamento, "rbDesistenciaVenda").Caption("Desistência da Venda").Bounds(60, 6, 160, 17);
    rbNovoFaturamento =
        Make<TRadioButton>(this, pnlMotivoCancelamento, "rbNovoFaturamento").Caption("Novo Faturamento").Bounds(240, 6, 160, 17);
    // The starting motive is checked before the OnClick handlers are attached further down, so
    // this does not run aplicarMotivo while the counts and flags it reads have yet to be filled by
    // FormShow.
    rbDesistenciaVenda->SetChecked(true);

    pnlRecepcaoFisica = Make<TPanel>(this, this, "pnlRecepcaoFisica").Bounds(8, 172, 600, 30).Visible(false);
    Make<TLabel>(this, pnlRecepcaoFisica, "lblRecepcaoFisica").Caption("Recepção Física").Pos(4, 8);
    edtRecepcaoFisica = Make<TEdit>(this, pnlRecepcaoFisica, "edtRecepcaoFisica").Bounds(110, 4, 100, 21);
    btnPesquisaRecepcao = Make<TSpeedButton>(this, pnlRecepcaoFisica, "btnPesquisaRecepcao").Bounds(212, 4, 23, 22);

    pnlPedidoDestino = Make<TPanel>(this, this, "pnlPedidoDestino").Bounds(8, 206, 600, 30).Visible(false);
    Make<TLabel>(this, pnlPedidoDestino, "lblPedidoDestino").Caption("Pedido Destino").Pos(4, 8);
    edtPedidoDestino = Make<TEdit>(this, pnlPedidoDestino, "edtPedidoDestino").Bounds(110, 4, 100, 21);
    btnPesquisaPedido = Make<TSpeedButton>(this, pnlPedidoDestino, "btnPesquisaPedido").Bounds(212, 4, 23, 22);
    btnTransferirExpedicao = Make<TcxButton>(this, pnlPedidoDestino, "btnTransferirExpedicao")
                                 .Caption("Transferir Expedição")
                                 .Hint("Transferir Expedição do Pedido Origem para o Pedido Destino")
                                 .Bounds(250, 2, 150, 25);

    pnlRealizouTransferencia = Make<TPanel>(this, this, "pnlRealizouTransferencia").Bounds(8, 240, 600, 26).Visible(false);
    // Shows a result rather than asking a question: it is disabled, so the user cannot tick it.
    // The outcome of a transfer sets it, and an undo or a new destination clears it;
    // validarTransferenciaConcluida relies on that.
    chkRealizouTransferencia = Make<TCheckBox>(this, pnlRealizouTransferencia, "chkRealizouTransferencia")
                                   .Caption("Realizou Transferência dos Produtos Expedidos")
                                   .Bounds(4, 4, 320, 17)
                                   .Enabled(false);

    pnlDocumentosItensLeitor = Make<TPanel>(this, this, "pnlDocumentosItensLeitor").Bounds(8, 270, 600, 150).Visible(false);
    grpDocumentosItensLeitor =
        Make<TGroupBox>(this, pnlDocumentosItensLeitor, "grpDocumentosItensLeitor").Caption(" Documentos com Leitor ").Align(alClient);
    DS_NFeSelecionada = Make<db::TDataSource>(this, "DS_NFeSelecionada").Get();
    DS_NFeSelecionada->SetDataSet(vQ_NFeSelecionada);
    cxGridDocumentos = Make<TcxGrid>(this, grpDocumentosItensLeitor, "cxGridDocumentos").Align(alClient);
    cxGridDocumentosDBTableView1 = Make<TcxGridDBTableView>(this, cxGridDocumentos, "cxGridDocumentosDBTableView1");
    cxGridDocumentosDBTableView1->DataController.SetDataSource(DS_NFeSelecionada);
    cxGridDocumentosDBTableView1->DataController.KeyFieldNames = "ID_NOTA_FISCAL";
    auto coluna = [this](const char* nome, const char* campo, const char* titulo) {
        auto* c = Make<TcxGridDBColumn>(this, cxGridDocumentosDBTableView1, nome)
                      .Set(&TcxGridColumn::Caption, std::string(titulo))
                      .Get();
        c->DataBinding.FieldName = campo;
        return c;
    };
    colDocumento = coluna("colDocumento", "NUMERO_DOCUMENTO", "Documento");
    colDocumento->Options.Editing = false;
    colRecepcaoFisica = coluna("colRecepcaoFisica", "ID_RECEPCAO_PRODUTO", "Recepção Física");
    colRecepcaoFisica->SetPropertiesClass<TcxButtonEditProperties>().OnButtonClick = [this](rtl::TObject*, int) {
        pesquisarRecepcaoLinha();
    };
    colPedidoDestino = coluna("colPedidoDestino", "SEQUENCIAL_PEDIDO_DESTINO", "Pedido Destino");
    colPedidoDestino->SetPropertiesClass<TcxButtonEditProperties>().OnButtonClick = [this](rtl::TObject*, int) {
        pesquisarPedidoLinha();
    };
    // Holds 1 or 0, written through GravaLinha after a transfer or an undo. It is read-only
    // because OK takes a 1 as proof that the row's boxes have been moved.
    colTransferencia = coluna("colTransferencia", "FINALIZADA_TRANFERENCIA_PEDIDO", "Transferência Expedição");
    auto& marca = colTransferencia->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    marca.ReadOnly = true;
    colBotaoTransferencia = coluna("colBotaoTransferencia", "BOTAO_TRANFERENCIA_PEDIDO", "");
    colBotaoTransferencia->SetPropertiesClass<TcxButtonEditProperties>().OnButtonClick = [this](rtl::TObject*, int) {
        transferirLinha();
    };
    cxGridDocumentosLevel1 = Make<TcxGridLevel>(this, cxGridDocumentos, "cxGridDocumentosLevel1");
    cxGridDocumentosLevel1->SetGridView(cxGridDocumentosDBTableView1);

    B_OK->OnClick = rtl::Bind(this, &TF_eDocNFeCancelamento::B_OKClick);
    OnShow = rtl::Bind(this, &TF_eDocNFeCancelamento::FormShow);
    OnCloseQuery = rtl::Bind(this, &TF_eDocNFeCancelamento::FormCloseQuery);
    // The event holds a single handler, so the base's FormDestroy is called by hand before this
    // dialog's own final hand-over.
    OnDestroy = [this](rtl::TObject* Sender) {
        TF_Single_Form5::FormDestroy(Sender);
        AoDestruir();
    };
    rbDesistenciaVenda->OnClick = [this](rtl::TObject*) { aplicarMotivo(); };
    rbNovoFaturamento->OnClick = [this](rtl::TObject*) { aplicarMotivo(); };
    edtRecepcaoFisica->OnExit = rtl::Bind(this, &TF_eDocNFeCancelamento::edtRecepcaoFisicaExit);
    edtPedidoDestino->OnExit = rtl::Bind(this, &TF_eDocNFeCancelamento::edtPedidoDestinoExit);
    btnPesquisaRecepcao->OnClick = rtl::Bind(this, &TF_eDocNFeCancelamento::btnPesquisaRecepcaoClick);
    btnPesquisaPedido->OnClick = rtl::Bind(this, &TF_eDocNFeCancelamento::btnPesquisaPedidoClick);
    btnTransferirExpedicao->OnClick = rtl::Bind(this, &TF_eDocNFeCancelamento::btnTransferirExpedicaoClick);
    // Makes F3 (key 114) in an edit box act as a click on the lookup button beside it. The Enabled
    // test keeps the key from opening a lookup that the current motive has switched off.
    auto f3 = [](vcl::TSpeedButton* b) {
        return [b](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
            if (Key == 114 && b->Enabled()) b->Click();
        };
    };
    edtRecepcaoFisica->OnKeyDown = f3(btnPesquisaRecepcao);
    edtPedidoDestino->OnKeyDown = f3(btnPesquisaPedido);
    cxGridDocumentosDBTableView1->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        // An Enter that confirmed a row has already moved to the next one, so the key is cleared
        // to keep the grid from acting on it again. In other columns the key goes on to the grid.
        if (Key == vcl::VK_RETURN && confirmarColunaLinha()) Key = 0;
    };
    DS_NFeSelecionada->OnDataChange = [this](db::TDataSource&, db::TField*) { SelecaoAlterada(); };
}

TF_eDocNFeCancelamento::~TF_eDocNFeCancelamento() {
    if (U_eDocNFeCancelamento::pDonoProcedure == Owner()) {
        U_eDocNFeCancelamento::pProcedure = nullptr;
        U_eDocNFeCancelamento::pDonoProcedure = nullptr;
    }
}

// Both do nothing in this dialog: the manager calls validaReimpressao before
// showing it, and reprinting is not offered from here, so there is nothing to
// check or fill.
void TF_eDocNFeCancelamento::validaReimpressao(const std::string&) {}
void TF_eDocNFeCancelamento::informacoesCancelamento(rtl::TObject*) {}

// ---- small readers ---------------------------------------------------------------------------

bool TF_eDocNFeCancelamento::ModoGrade() const { return pnlDocumentosItensLeitor->Visible(); }

// Reads a box as a number, with blanks around it ignored: " 152 " gives 152, while empty or
// non-numeric text gives 0. The callers treat 0 as no answer.
double TF_eDocNFeCancelamento::ValorCaixa(vcl::TEdit* caixa) const {
    double d = 0;
    return rtl::TryStrToFloat(rtl::Trim(caixa->Text()), d) ? d : 0;
}

// The destination box counts just under Novo Faturamento; with the other motive the result is 0
// whatever the box holds. This reads the typed text alone and knows nothing of transfers already
// made, which calcularRespostas adds.
int TF_eDocNFeCancelamento::PedidoDigitado() const {
    return rbNovoFaturamento->Checked() ? int(ValorCaixa(edtPedidoDestino)) : 0;
}

// Gives the newest destination still remembered, since LembraDestino appends at the end. After
// transfers to 40 and then 55 the list is 40, 55 and the result is 55; if 55 has been undone but
// 40 could not be, the result is 40. It is 0 when nothing was transferred.
double TF_eDocNFeCancelamento::DestinoTransferido() const {
    for (const auto& [nota, transferidos] : FDestinosTransferidos)
        if (!transferidos.destinos.empty()) return transferidos.destinos.back();
    return 0;
}

// Reads a number from the current row, with 0 for a missing or closed query, an empty selection, a
// null and also a field the query does not have: FindField returns null where FieldByName would
// raise. Whoever calls it must have the cursor on the right row.
double TF_eDocNFeCancelamento::ValorLinha(const char* campo) const {
    if (!vQ_NFeSelecionada || !vQ_NFeSelecionada->Active() || vQ_NFeSelecionada->IsEmpty()) return 0;
    db::TField* f = vQ_NFeSelecionada->FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Edit is called just when the row is not in edit already, so a value can join changes still
// pending. With postar false the row stays in edit, and SelecaoAlterada ignores it until it is
// posted. A null Variant empties the field; on a closed or empty query nothing happens.
void TF_eDocNFeCancelamento::GravaLinha(const char* campo, const rtl::Variant& valor, bool postar) {
    if (!vQ_NFeSelecionada->Active() || vQ_NFeSelecionada->IsEmpty()) return;
    if (vQ_NFeSelecionada->State() != db::dsEdit) vQ_NFeSelecionada->Edit();
    vQ_NFeSelecionada->FieldByName(campo).SetValue(valor);
    if (postar) vQ_NFeSelecionada->Post();
}

// Brings back the rows FormShow filtered out. OK and the destroy handler both call it before the
// answer routine runs, so that routine finds the full selection and not just the rows with reader
// items.
void TF_eDocNFeCancelamento::RemoveFiltro() {
    if (vQ_NFeSelecionada && vQ_NFeSelecionada->Filtered()) vQ_NFeSelecionada->SetFiltered(false);
}

// ---- showing ---------------------------------------------------------------------------------

void TF_eDocNFeCancelamento::FormShow(rtl::TObject* Sender) {
    // Clears what an earlier showing left, counts the reader rows, reads the company's parameters
    // and then picks the layout. The order matters: aplicarMotivo and configurarTransferencia work
    // from the counts, flags and panel states set before them.
    TF_Single_Form5::FormShow(Sender);
    oldPedido = 0;
    newPedido = 0;
    FDestinosTransferidos.clear();
    edtRecepcaoFisica->Clear();
    edtPedidoDestino->Clear();
    chkRealizouTransferencia->SetChecked(false);
    vExistePedidoItensLeitor = false;
    vQtdNfeSelecComLeitor = 0;
    const bool aberta = vQ_NFeSelecionada && vQ_NFeSelecionada->Active();
    if (aberta) {
        // Stops at the first row with reader items, as one is enough for this flag. The next loop
        // starts again from First, so the place where this one stops does not matter.
        for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof() && !vExistePedidoItensLeitor; vQ_NFeSelecionada->Next())
            vExistePedidoItensLeitor = ValorLinha("QTD_ITENS_LEITOR") > 0;
        // Empties the reception and destination answers on each row, so none is carried over from
        // an earlier showing, and counts the reader rows on the way. It has to run before the
        // filter is set below, or rows without reader items would keep their old answers.
        for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next()) {
            vQ_NFeSelecionada->Edit();
            vQ_NFeSelecionada->FieldByName("ID_RECEPCAO_PRODUTO").Clear();
            vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").Clear();
            vQ_NFeSelecionada->Post();
            if (ValorLinha("QTD_ITENS_LEITOR") > 0) ++vQtdNfeSelecComLeitor;
        }
        vQ_NFeSelecionada->First();
        // The parameters are read for the company of the first row and then hold for the whole
        // selection. A company without a parameter row, or with nulls in it, counts as having both
        // options off.
        auto p = Consulta({"SELECT NVL(EXIGE_RECEPCAO_CANCELAMENTO, 0) EXIGE, NVL(REALIZA_RECEPCAO_AUTO, 0) AUTO",
                           "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
        p->ParamByName("CODIGO_EMPRESA").SetAsFloat(ValorLinha("CODIGO_EMPRESA"));
        p->Open();
        vExigeRecepcaoFisicaDesistencia = !p->IsEmpty() && p->FieldByName("EXIGE").AsInteger() == 1;
        vRecepcaoAutomatica = !p->IsEmpty() && p->FieldByName("AUTO").AsInteger() == 1;
    }
    // Exactly one row with reader items selects the edit boxes. Rows with 0, 2 and 0 items give a
    // count of 1 and the boxes; rows with 0, 2 and 5 give 2, and the grid becomes a candidate
    // instead.
    const bool um = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    const bool recepcao = vExigeRecepcaoFisicaDesistencia && um;
    pnlRecepcaoFisica->SetVisible(recepcao);
    pnlRecepcaoFisica->SetEnabled(recepcao);
    edtRecepcaoFisica->SetEnabled(recepcao);
    btnPesquisaRecepcao->SetEnabled(recepcao);
    pnlPedidoDestino->SetVisible(um);
    pnlMotivoCancelamento->SetVisible(vExistePedidoItensLeitor);
    pnlDocumentosItensLeitor->SetVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    // Overrides the choices just made: without the loading-list tab or an open query, none of
    // these questions apply. aplicarMotivo does not show them again, because its own leitor flag
    // is false in both cases and it returns early.
    if (!vNotaFaturamento || !aberta)
        for (vcl::TPanel* p : {pnlRecepcaoFisica, pnlPedidoDestino, pnlMotivoCancelamento, pnlDocumentosItensLeitor})
            p->SetVisible(false);
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->Visible();
    aplicarMotivo();
    if (aberta) {
        // Set last because the counts above needed all rows. From here on the grid, and the loops
        // that check or undo transfers, see just the rows with reader items.
        vQ_NFeSelecionada->SetFilter("QTD_ITENS_LEITOR >= 1");
        vQ_NFeSelecionada->SetFiltered(true);
    }
    configurarTransferencia();
}

// Fits the dialog to the checked motive, on each click of a radio button and from FormShow. All
// boxes and lookups are disabled first and then those of the motive enabled, so nothing stays open
// from the previous motive.
void TF_eDocNFeCancelamento::aplicarMotivo() {
    const bool leitor = vNotaFaturamento && vExistePedidoItensLeitor;
    const bool desistencia = rbDesistenciaVenda->Checked();
    const bool novo = rbNovoFaturamento->Checked();
    // The undo goes first: it takes the destination box only while that box
    // is still enabled. Checking Novo Faturamento again reapplies that motive.
    if (leitor && desistencia && !DesfazerTransferenciasNaSelecao()) {
        // Checking the button runs this method again through its OnClick. The outer call must end
        // here, since its desistencia flag no longer matches the buttons and would set the dialog
        // up for the motive just refused.
        rbNovoFaturamento->SetChecked(true);
        return;
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{edtRecepcaoFisica, edtPedidoDestino,
                                                                  btnPesquisaRecepcao, btnPesquisaPedido})
        c->SetEnabled(false);
    if (!leitor) return;
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            // The box of the motive being left is emptied, so an order typed for a new billing is
            // not taken for an answer to a sale given up. The other branch does the same with the
            // reception.
            if (!edtPedidoDestino->Text().empty()) edtPedidoDestino->Clear();
            chkRealizouTransferencia->SetChecked(false);
            pnlRecepcaoFisica->SetVisible(true);
            edtRecepcaoFisica->SetEnabled(vExigeRecepcaoFisicaDesistencia);
            btnPesquisaRecepcao->SetEnabled(vExigeRecepcaoFisicaDesistencia);
        } else if (novo) {
            if (!edtRecepcaoFisica->Text().empty()) edtRecepcaoFisica->Clear();
            edtPedidoDestino->SetEnabled(true);
            btnPesquisaPedido->SetEnabled(true);
        }
    } else if (vQtdNfeSelecComLeitor > 1) {
        bool grade = false;
        if (desistencia) grade = vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica;
        else if (novo) grade = true;
        colRecepcaoFisica->Visible = desistencia;
        // With automatic receptions the number is not the user's to enter, so the column is closed
        // to editing and its button editor made read-only. The pointer is tested because
        // PropertiesAs may yield none.
        colRecepcaoFisica->Options.Editing = !vRecepcaoAutomatica;
        if (auto* p = colRecepcaoFisica->PropertiesAs<vcl::TcxButtonEditProperties>()) p->ReadOnly = vRecepcaoAutomatica;
        colPedidoDestino->Visible = novo;
        // Settles whether the grid is shown. Without automatic receptions, a company that requires
        // a reception sees it under both motives, and one that does not sees it just for Novo
        // Faturamento. With automatic receptions the value worked out above is replaced by the
        // group box's own Visible state.
        if (vRecepcaoAutomatica)
            grade = grpDocumentosItensLeitor->Visible();
        else if (!vExigeRecepcaoFisicaDesistencia)
            grade = novo;
        pnlDocumentosItensLeitor->SetVisible(grade);
        vVariosDocumentosComLeitor = grade;
    }
    configurarTransferencia();
}

// Offers the transfer either through the button and tick box or through the grid's columns, never
// both. It reads the visibility of the panels, so it has to run after they have been set; the
// layout comes last because it stacks whatever is visible by then.
void TF_eDocNFeCancelamento::configurarTransferencia() {
    const bool novo = rbNovoFaturamento->Checked();
    const bool grade = pnlDocumentosItensLeitor->Visible();
    btnTransferirExpedicao->SetVisible(!grade && novo);
    pnlRealizouTransferencia->SetVisible(!grade && novo && pnlPedidoDestino->Visible());
    colTransferencia->Visible = grade && novo;
    colBotaoTransferencia->Visible = grade && novo;
    ajustarLayout();
}

// The panels the answers need stand one under the other below the
// justification, and the dialog is as tall as what it shows.
void TF_eDocNFeCancelamento::ajustarLayout() {
    // With the sizes given in the constructor the first panel starts at 52 + 80 + 6 = 138. If the
    // motive, destination and transfer panels are visible, they stand at 138, 172 and 206, y ends
    // at 236 and the client height becomes 240. Hidden panels take no room.
    int y = MemoJustificativaCancelamento->Top + MemoJustificativaCancelamento->Height + 6;
    for (vcl::TPanel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor,
                           pnlRealizouTransferencia}) {
        if (!p->Visible()) continue;
        p->Top = y;
        y += p->Height + 4;
    }
    const int altura = y + 4;
    // Once shown the window follows the model's outer height.
    if (Height > 0) Height += altura - ClientHeight;
    ClientHeight = altura;
}

// ---- single-document boxes -------------------------------------------------------------------

void TF_eDocNFeCancelamento::btnPesquisaRecepcaoClick(rtl::TObject*) {
    if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
    const double v = Escolhido(PesquisaGlobal5()->Open(
        SqlRecepcoes(ValorLinha("CODIGO_EMPRESA"), ValorLinha("SEQUENCIAL_NOTA")), 1, 1, 3, pgWordSearch));
    if (v <= 0) return;
    edtRecepcaoFisica->SetText(rtl::FloatToStr(v));
    // Setting the text from code does not count as leaving the box, so the exit check is called by
    // hand. A picked reception thus goes through the same test as a typed one.
    edtRecepcaoFisicaExit(edtRecepcaoFisica);
}

void TF_eDocNFeCancelamento::btnPesquisaPedidoClick(rtl::TObject*) {
    if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
    const double v = Escolhido(PesquisaGlobal5()->Open(SqlPedidos(ValorLinha("CODIGO_EMPRESA")), 1, 2, 3, pgWordSearch));
    if (v <= 0) return;
    edtPedidoDestino->SetText(rtl::FloatToStr(v));
    edtPedidoDestinoExit(edtPedidoDestino);
}

void TF_eDocNFeCancelamento::edtRecepcaoFisicaExit(rtl::TObject*) { ValidarRecepcaoFisica(); }

void TF_eDocNFeCancelamento::edtPedidoDestinoExit(rtl::TObject*) {
    // Accepts, refuses or replaces the destination. oldPedido is the last order accepted and
    // newPedido the one now in the box. This first check may leave by EAbort, in which case
    // neither is changed.
    ValidaPedidoDestino();
    newPedido = ValorCaixa(edtPedidoDestino);
    if (newPedido > 0 && !ValidaPedido(oldPedido, newPedido, ValorLinha("SEQUENCIAL_PEDIDO"))) {
        edtPedidoDestino->SetText(oldPedido > 0 ? rtl::FloatToStr(oldPedido) : std::string());
        return;
    }
    // A replaced destination must give its boxes back first. With 40 accepted and 55 typed, the
    // transfers to 40 are undone and 55 becomes the new oldPedido. If the undo is refused, 40
    // returns to the box: a failed undo leaves oldPedido as it was, while a successful one may
    // already have set it to 0. An emptied box takes the same path.
    if (oldPedido > 0 && oldPedido != newPedido && !desfazerTransferencias()) {
        edtPedidoDestino->SetText(rtl::FloatToStr(oldPedido));
        return;
    }
    if (oldPedido != newPedido) chkRealizouTransferencia->SetChecked(false);
    oldPedido = newPedido;
}

void TF_eDocNFeCancelamento::btnTransferirExpedicaoClick(rtl::TObject*) {
    // The order typed into the box, not the one an earlier transfer left in force.
    const int destino = PedidoDigitado();
    // The tick follows the transfer's result, so a partial transfer leaves it off and OK goes on
    // being refused until a later click moves the rest.
    if (destino > 0) chkRealizouTransferencia->SetChecked(TransferirExpedicao(destino, ValorLinha("SEQUENCIAL_PEDIDO")));
    // Taken over even when the transfer was partial, because some boxes may already be on that
    // order: a later change of the box then finds an earlier destination to undo.
    oldPedido = destino;
    calcularRespostas();
    if (chkRealizouTransferencia->Checked())
        vcl::MessageDlg("Transferência Concluída", vcl::mtInformation, {vcl::mbOK});
    else
        vcl::MessageDlg(kRestouExpedicao, vcl::mtWarning, {vcl::mbOK});
}

// ---- grid rows ---------------------------------------------------------------------------------

void TF_eDocNFeCancelamento::pesquisarRecepcaoLinha() {
    const double v = Escolhido(PesquisaGlobal5()->Open(
        SqlRecepcoes(ValorLinha("CODIGO_EMPRESA"), ValorLinha("SEQUENCIAL_NOTA")), 1, 1, 3, pgWordSearch));
    if (v <= 0) return;
    GravaLinha("ID_RECEPCAO_PRODUTO", v);  // checked by the selection's data change
}

void TF_eDocNFeCancelamento::pesquisarPedidoLinha() {
    const double v = Escolhido(
        PesquisaGlobal5()->Open(SqlPedidos(ValorLinha("CODIGO_EMPRESA")), 1, FColunaPedidoGrade, 3, pgWordSearch));
    if (v <= 0) return;
    // Left pending in place of any typed text, as typed text would be: the
    // Enter that confirms it undoes the destination it replaces.
    cxGridDocumentosDBTableView1->HideEditor(false);
    GravaLinha("SEQUENCIAL_PEDIDO_DESTINO", v, false);
}

// Handles Enter in the grid and returns true when it confirmed something. Just the column
// belonging to the checked motive counts, reception for Desistência da Venda and destination for
// Novo Faturamento; elsewhere it returns false and changes nothing.
bool TF_eDocNFeCancelamento::confirmarColunaLinha() {
    vcl::TcxGridColumn* atual = cxGridDocumentosDBTableView1->FocusedColumn();
    if (!vQ_NFeSelecionada || !vQ_NFeSelecionada->Active()) return false;
    const bool recepcao = rbDesistenciaVenda->Checked() && atual == colRecepcaoFisica;
    const bool destino = rbNovoFaturamento->Checked() && atual == colPedidoDestino;
    if (!recepcao && !destino) return false;
    // Has to be read before PostEditor, while the stored destination and the typed one can still
    // be told apart.
    const double anterior = destino ? DestinoSubstituido() : 0;
    if (anterior > 0 && !DesfazerTransferencia(anterior, ValorLinha("SEQUENCIAL_PEDIDO"))) {
        // The row keeps the destination its boxes are on; what was typed goes.
        cxGridDocumentosDBTableView1->HideEditor(false);
        GravaLinha("SEQUENCIAL_PEDIDO_DESTINO", anterior);
    } else if (anterior > 0) {
        // With the boxes back on the origin order, the row no longer counts as transferred, and
        // the destination is forgotten so that closing the dialog does not undo it a second time.
        GravaLinha("FINALIZADA_TRANFERENCIA_PEDIDO", 0);
        EsqueceDestino(anterior);
    }
    cxGridDocumentosDBTableView1->PostEditor();  // the checks read what Enter confirms
    // The reception confirmed is checked before the row is left; the
    // selection's data change would not see it until the row is posted.
    if (recepcao) ValidarRecepcaoFisica();
    // A refusal leaves by EAbort before Next, so the cursor stays on the row that needs
    // correcting.
    ValidaPedidoDestino();
    vQ_NFeSelecionada->Next();
    return true;
}

// Returns the destination stored in the row when the value being confirmed differs from it,
// otherwise 0. With 40 stored, an editor holding "55" or nothing gives 40, and " 40 " gives 0; a
// row with no stored destination gives 0 as well.
double TF_eDocNFeCancelamento::DestinoSubstituido() const {
    if (!vQ_NFeSelecionada || !vQ_NFeSelecionada->Active() || vQ_NFeSelecionada->ViewCurrentRow() < 0) return 0;
    db::TField& f = vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO");
    double gravado = 0;
    {
        // The stored row is looked at just inside this block. Once linha is gone, f.Text() below
        // gives the row's current text, which may be a pending edit, and that is what the stored
        // number is compared with.
        auto linha = vQ_NFeSelecionada->ViewRow(vQ_NFeSelecionada->ViewCurrentRow(), true);
        if (linha.Valid() && !f.IsNull()) gravado = f.AsFloat();
    }
    if (gravado <= 0) return 0;
    const vcl::TcxGridDBTableView* grade = cxGridDocumentosDBTableView1;
    const std::string confirmado = rtl::Trim(grade->IsEditing() ? grade->EditingText() : f.Text());
    double valor = 0;
    return rtl::TryStrToFloat(confirmado, valor) && valor == gravado ? 0 : gravado;
}

void TF_eDocNFeCancelamento::transferirLinha() {
    const double destino = ValorLinha("SEQUENCIAL_PEDIDO_DESTINO");
    if (!rbNovoFaturamento->Checked() || destino <= 0) return;
    const bool finalizada = TransferirExpedicao(destino, ValorLinha("SEQUENCIAL_PEDIDO"));
    if (finalizada) vcl::MessageDlg("Transferência Concluída", vcl::mtInformation, {vcl::mbOK});
    // Written on failure too: a row marked as finished goes back to 0 when a repeated transfer
    // does not complete.
    GravaLinha("FINALIZADA_TRANFERENCIA_PEDIDO", finalizada ? 1 : 0);
}

// ---- checks --------------------------------------------------------------------------------------

void TF_eDocNFeCancelamento::SelecaoAlterada() {
    // A reception typed into the grid is checked even when OK comes before
    // Enter; rows in edit once posted; a dialog on its way out, or walking
    // the rows to undo transfers, refuses nothing.
    if (FDestruindo || FPercorrendoSelecao || !rbDesistenciaVenda->Checked() || !vQ_NFeSelecionada ||
        !vQ_NFeSelecionada->Active())
        return;
    // Data changes also arrive while a row is being edited. Waiting for browse state keeps a
    // half-entered reception from being refused.
    if (vQ_NFeSelecionada->State() != db::dsBrowse) return;
    ValidarRecepcaoFisica();
}

void TF_eDocNFeCancelamento::ValidarRecepcaoFisica() {
    // The box is used in the single-document layout when it has text, otherwise the current row's
    // field. A value of 0 returns without complaint, because whether a reception is required at
    // all is for B_OKClick to decide.
    const bool caixa = !ModoGrade() && !rtl::Trim(edtRecepcaoFisica->Text()).empty();
    const double recepcao = caixa ? ValorCaixa(edtRecepcaoFisica) : ValorLinha("ID_RECEPCAO_PRODUTO");
    if (recepcao <= 0) return;
    auto q = Consulta({"SELECT COUNT(*) FROM KORVA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = :RECEPCAO"});
    // The query text ends in a WHERE condition, so the shared one can follow with its AND. A count
    // of 0 therefore covers more than an open reception: one of another type, company or invoice,
    // or one without items, is refused too.
    q->SQL().Add(kCondicaoRecepcao);
    q->ParamByName("RECEPCAO").SetAsFloat(recepcao);
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(ValorLinha("CODIGO_EMPRESA"));
    q->ParamByName("SEQUENCIAL_NOTA").SetAsFloat(ValorLinha("SEQUENCIAL_NOTA"));
    q->Open();
    if (q->Fields(0).AsInteger() > 0) return;
    if (ModoGrade())
        Aviso("Documento Nº " + vQ_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO").AsString() +
              ", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, "
              "verifique!");
    Aviso("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!");
}

// Reports a refusal by returning false instead of aborting, so that edtPedidoDestinoExit can still
// put the previous order back into the box.
bool TF_eDocNFeCancelamento::ValidaPedido(double pedidoAnterior, double pedidoDestino, double pedidoOrigem) {
    if (pedidoDestino == pedidoOrigem) {
        vcl::MessageDlg("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ", vcl::mtWarning,
                        {vcl::mbOK});
        return false;
    }
    // An unchanged destination is not queried again. After a transfer it holds shipped boxes
    // itself, and the test below would refuse the very order they were moved to.
    if (pedidoDestino == pedidoAnterior) return true;
    if (U_eDocNFeCancelamento::EstadoPedido(pedidoDestino, ValorLinha("CODIGO_EMPRESA")).expedidoPedidoAtual > 0) {
        vcl::MessageDlg("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!",
                        vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    return true;
}

void TF_eDocNFeCancelamento::ValidaPedidoDestino() {
    const bool caixa = !ModoGrade() && !rtl::Trim(edtPedidoDestino->Text()).empty();
    const double destino = caixa ? ValorCaixa(edtPedidoDestino) : ValorLinha("SEQUENCIAL_PEDIDO_DESTINO");
    if (destino <= 0) return;
    const bool novo = pnlMotivoCancelamento->Visible() && rbNovoFaturamento->Checked();
    // Once the transfer is finished, the destination holds the moved boxes and would look like an
    // order already shipped, so the checks below are skipped.
    if (novo && (chkRealizouTransferencia->Checked() ||
                 (ModoGrade() && ValorLinha("FINALIZADA_TRANFERENCIA_PEDIDO") > 0)))
        return;
    const U_eDocNFeCancelamento::TEstadoPedido estado =
        U_eDocNFeCancelamento::EstadoPedido(destino, ValorLinha("CODIGO_EMPRESA"));
    if (estado.total == 0)
        Aviso("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
              "situação de Aprovado! Por favor, verifique!");
    const bool expedido = estado.expedido == 1;
    // Empties the refused destination where it was entered, in the box or in the grid row. It is
    // called before Aviso because Aviso does not return.
    auto remove = [this, caixa] {
        if (caixa && edtPedidoDestino->Visible()) {
            edtPedidoDestino->Clear();
            chkRealizouTransferencia->SetChecked(false);
        } else {
            GravaLinha("SEQUENCIAL_PEDIDO_DESTINO", rtl::Variant());
        }
    };
    // Both refusals need a loading list marked as shipped. This one looks at the other orders on
    // that list, the next at the order itself: if a neighbouring order has three lot rows and this
    // one has none, this first message appears.
    if (expedido && estado.expedidoPedido > 0) {
        remove();
        Aviso("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!");
    }
    if (expedido && estado.expedidoPedidoAtual > 0) {
        remove();
        Aviso("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!");
    }
    // Counts group records in which an item of the order is either the product or the one it
    // replaces. One match is enough for the warning, which ends the running handler but, unlike
    // the refusals above, leaves the destination filled in.
    auto grupo = Consulta({"SELECT /*PRG #6174*/ COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.GRUPO_PRODUTO G",
                           " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO",
                           "   AND (G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)"});
    grupo->ParamByName("PEDIDO").SetAsFloat(destino);
    grupo->Open();
    const std::string composicao =
        "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência "
        "de produtos Expedidos manualmente!";
    if (grupo->Fields(0).AsInteger() > 0) Aviso(composicao + " ");
    // Looks at one item, the order's lowest SEQUENCIAL_ITEM_PEDIDO, which is what the ORDER BY is
    // for. An order without items gives no row, so emptiness is tested before the fields are read.
    auto primeiro = Consulta({"SELECT NVL(PR.ROMANEIO_COMPOSICAO, 0) COMPOSICAO,",
                              "       NVL(KORVA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL), 0) VIRTUAL",
                              "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR",
                              " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                              " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"});
    primeiro->ParamByName("PEDIDO").SetAsFloat(destino);
    primeiro->Open();
    if (!primeiro->IsEmpty() &&
        (primeiro->FieldByName("COMPOSICAO").AsInteger() == 1 || primeiro->FieldByName("VIRTUAL").AsInteger() == 1))
        Aviso(composicao);
}

// ---- OK, close and destroy -------------------------------------------------------------------------

std::string TF_eDocNFeCancelamento::Justificativa() const { return rtl::Trim(MemoJustificativaCancelamento->Text()); }

// The length rule itself is in edoc::JustificativaCurta. The text arrives trimmed, so blanks
// around it do not count. The abort stops OK before it has changed or handed over anything.
void TF_eDocNFeCancelamento::validaJustificativa(const std::string& justificativa) {
    if (edoc::JustificativaCurta(justificativa)) {
        vcl::MessageDlg("A justificativa deve conter mais de 15 caracteres!", vcl::mtError, {vcl::mbOK});
        throw rtl::EAbort();
    }
}

// Each failed check leaves by exception, so the part from RemoveFiltro onwards runs just when all
// of them have passed and can rely on complete answers.
void TF_eDocNFeCancelamento::B_OKClick(rtl::TObject*) {
    validaJustificativa(Justificativa());
    if (vNotaFaturamento && vExistePedidoItensLeitor) {
        const bool desistencia = rbDesistenciaVenda->Checked();
        const bool novo = rbNovoFaturamento->Checked();
        if (!desistencia && !novo) Aviso("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!");
        if (ModoGrade()) {
            // The filter is still on, so this walks just the rows with reader items. A refusal
            // aborts in the middle of the walk and so leaves the cursor on the document named in
            // the message.
            for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next()) {
                const std::string numero = vQ_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO").AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && ValorLinha("ID_RECEPCAO_PRODUTO") <= 0)
                    Aviso("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                          "encerrada para Documento Nº " + numero +
                          ",\r e a mesma se encontra sem preenchimento! Por favor, verifique!");
                if (novo && ValorLinha("SEQUENCIAL_PEDIDO_DESTINO") <= 0)
                    Aviso("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino "
                          "para Documento Nº " + numero +
                          ",\r e o mesmo se encontra sem preenchimento! Por favor, verifique!");
            }
        } else if (vQtdNfeSelecComLeitor == 1) {
            if (desistencia && vExigeRecepcaoFisicaDesistencia && rtl::Trim(edtRecepcaoFisica->Text()).empty()) {
                vcl::MessageDlg("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!",
                                vcl::mtWarning, {vcl::mbOK});
                if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
                throw rtl::EAbort();
            }
            // The toolbar takes no focus: a reception typed and not left is
            // checked here as leaving its box checks it.
            if (desistencia) ValidarRecepcaoFisica();
            if (novo && rtl::Trim(edtPedidoDestino->Text()).empty()) {
                vcl::MessageDlg("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de "
                                "Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!",
                                vcl::mtWarning, {vcl::mbOK});
                if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
                throw rtl::EAbort();
            }
        }
        if (!validarTransferenciaConcluida())
            Aviso("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                  "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.");
    }
    // Comes after the checks, which need the filtered rows, and before the hand-over, where the
    // routine is to find the full selection.
    RemoveFiltro();
    if (vQ_ParametrosVendas && vQ_ParametrosVendas->Active() && !vQ_ParametrosVendas->IsEmpty() &&
        vQ_ParametrosVendas->FieldByName("UTILIZA_NFE").AsInteger() == 1)
        imprime = 0;
    calcularRespostas();
    entregarRespostas(true);
    // Must be set before Close: the close query would otherwise undo the transfers just confirmed,
    // as desfazerTransferencias leaves them in place once this is true. It is set after the
    // hand-over, so if the routine throws, the dialog stays open and its transfers can still be
    // undone.
    vConfirma = true;
    Close();
}

bool TF_eDocNFeCancelamento::validarTransferenciaConcluida() {
    // This panel is visible just for a single document under Novo Faturamento, where the tick box
    // holds the answer.
    if (pnlRealizouTransferencia->Visible()) return chkRealizouTransferencia->Checked();
    // Only a new billing moves the boxes; a sale given up brings them back
    // through the receptions, and its rows have nothing to transfer.
    if (!rbNovoFaturamento->Checked() || !ModoGrade()) return true;
    // Each filtered row has to be finished. A null flag reads as 0 through ValorLinha and so
    // counts as not transferred.
    for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next())
        if (ValorLinha("FINALIZADA_TRANFERENCIA_PEDIDO") != 1) return false;
    return true;
}

void TF_eDocNFeCancelamento::entregarRespostas(bool confirmado) {
    // Adds just the reprint and go-ahead flags. The other answers must already have been filled by
    // calcularRespostas, since the routine receives the dialog itself. Having no routine installed
    // is accepted.
    vReimprime = confirmado ? imprime : 0;
    vCancelar = confirmado;
    if (U_eDocNFeCancelamento::pProcedure) U_eDocNFeCancelamento::pProcedure(this);
}

void TF_eDocNFeCancelamento::calcularRespostas() {
    const bool desistencia = rbDesistenciaVenda->Checked();
    vMotivoCancelamento = desistencia ? "D" : "N";
    vRecepcaoFisica = desistencia ? int(ValorCaixa(edtRecepcaoFisica)) : 0;
    // The goods are on the order they were transferred to, whatever the box
    // has shown since; the grid's answers are in its rows.
    const double transferido = ModoGrade() ? 0 : DestinoTransferido();
    // With boxes already moved to 40 and "55" in the box, the answer is 40; with nothing
    // transferred it is 55; under Desistência da Venda it is 0.
    vPedidoDestino = rbNovoFaturamento->Checked() ? (transferido > 0 ? int(transferido) : PedidoDigitado()) : 0;
}

// True means the caller may go on, which includes having nothing to undo; false means an undo was
// refused. Once OK has confirmed the answers the transfers stand, so nothing is undone here.
bool TF_eDocNFeCancelamento::desfazerTransferencias() {
    if (!vNotaFaturamento || !vQ_NFeSelecionada || !vQ_NFeSelecionada->Active() || vConfirma) return true;
    // The single invoice's transfers are undone while its destination box is in use.
    if (!ModoGrade() && !edtPedidoDestino->CanFocus()) return true;
    // An empty function stands for no selection by invoice: the transfers of each invoice are
    // undone.
    return DesfazerTransferenciasDas({});
}

// The counterpart for after OK: it does nothing until the answers are confirmed, then takes back
// the transfers of invoices whose fiscal document is not in situation 'C'. A count of 0 therefore
// selects the invoice for undoing.
bool TF_eDocNFeCancelamento::desfazerTransferenciasNaoCanceladas() {
    if (!vNotaFaturamento || !vQ_NFeSelecionada || !vQ_NFeSelecionada->Active() || !vConfirma) return true;
    return PercorrendoSelecao([this] {
        return DesfazerTransferenciasDas([](double nota) {
            auto q = Consulta({"SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL N",
                               " WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                               "   AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND N.SITUACAO = 'C'"});
            q->ParamByName("NOTA").SetAsFloat(nota);
            q->Open();
            return q->Fields(0).AsInteger() == 0;
        });
    });
}

// Undoes the transfers of the invoices daNota accepts, or of all when it is empty. At the first
// refusal it returns false and keeps in memory what has not been undone, so that a later attempt
// can go on from there.
bool TF_eDocNFeCancelamento::DesfazerTransferenciasDas(const std::function<bool(double nota)>& daNota) {
    auto desfaz = [&daNota](double nota) { return !daNota || daNota(nota); };
    if (!ModoGrade()) {
        // What the single invoice's transfers moved, from the order they took
        // it from: the selection may stand elsewhere by now (unfiltered).
        bool desfez = false;
        for (auto linha = FDestinosTransferidos.begin(); linha != FDestinosTransferidos.end();) {
            if (!desfaz(linha->first)) {
                ++linha;
                continue;
            }
            // Goes from the newest destination to the oldest and drops each one just after its
            // undo succeeded. With 40 and 55 remembered, if 55 comes back but 40 is refused, the
            // list is left holding 40 alone.
            for (std::vector<double>& d = linha->second.destinos; !d.empty(); d.pop_back())
                if (!DesfazerTransferencia(d.back(), linha->second.origem)) return false;
            linha = FDestinosTransferidos.erase(linha);
            desfez = true;
        }
        if (desfez) {
            chkRealizouTransferencia->SetChecked(false);
            oldPedido = 0;  // nothing left to undo on a later change or close
        }
        return true;
    }
    bool ok = true;
    const bool novo = rbNovoFaturamento->Checked();
    for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof() && ok; vQ_NFeSelecionada->Next()) {
        if (!desfaz(ValorLinha("SEQUENCIAL_NOTA"))) continue;
        // Where the row's transfers went, finished or not, the latest last;
        // with Novo Faturamento its destination as well.
        const auto lembrados = FDestinosTransferidos.find(ValorLinha("SEQUENCIAL_NOTA"));
        // A copy, because EsqueceDestino removes entries from the remembered list, and even the
        // whole map entry, while the loop below is still running.
        std::vector<double> destinos;
        if (lembrados != FDestinosTransferidos.end()) destinos = lembrados->second.destinos;
        const double atual = novo ? ValorLinha("SEQUENCIAL_PEDIDO_DESTINO") : 0;
        // A destination that is not remembered goes to the front, and as the list is walked
        // backwards it is undone last: 40 and 55 remembered with 30 in the row gives the order 55,
        // 40, 30. One already in the list is not added twice.
        if (atual > 0 && std::find(destinos.begin(), destinos.end(), atual) == destinos.end())
            destinos.insert(destinos.begin(), atual);
        bool desfez = false;
        for (auto d = destinos.rbegin(); ok && d != destinos.rend(); ++d) {
            ok = DesfazerTransferencia(*d, ValorLinha("SEQUENCIAL_PEDIDO"));
            if (!ok) continue;
            EsqueceDestino(*d);
            desfez = true;
        }
        // Cleared as soon as one destination was undone, even if an older one was then refused,
        // since the row's transfer is no longer complete.
        if (desfez) GravaLinha("FINALIZADA_TRANFERENCIA_PEDIDO", 0);
    }
    return ok;
}

bool TF_eDocNFeCancelamento::DesfazerTransferenciasNaSelecao() {
    return PercorrendoSelecao([this] { return desfazerTransferencias(); });
}

// Runs an undo that may walk the rows and afterwards puts the cursor back. The three guards act in
// reverse order of declaration, also on an exception: first the row is restored, then the controls
// are enabled, and the flag falls last, so that data changes caused by the first two steps are
// still ignored. Without an open query the undo is simply called.
bool TF_eDocNFeCancelamento::PercorrendoSelecao(const std::function<bool()>& desfazer) {
    db::TQuery* q = vQ_NFeSelecionada;
    if (!q || !q->Active()) return desfazer();
    // Each row the walk passes would have its reception checked, and a
    // refused one would stop the undo and the close with it.
    FPercorrendoSelecao = true;
    rtl::TFinally solta([this] { FPercorrendoSelecao = false; });
    q->DisableControls();
    rtl::TFinally reabilita([q] { q->EnableControls(); });
    const db::TBookmark linha = q->GetBookmark();
    rtl::TFinally volta([q, linha] {
        // The undo may have closed the query or made the old row unreachable, so both are tested
        // before jumping back.
        if (q->Active() && q->BookmarkValid(linha)) q->GotoBookmark(linha);
    });
    return desfazer();
}

// Files the destination under the current row's invoice, together with the order the boxes came
// from. Removing it before appending keeps the list free of duplicates and the latest transfer
// last: 40, 55 followed by another transfer to 40 becomes 55, 40.
void TF_eDocNFeCancelamento::LembraDestino(double destino) {
    TTransferidos& linha = FDestinosTransferidos[ValorLinha("SEQUENCIAL_NOTA")];
    linha.origem = ValorLinha("SEQUENCIAL_PEDIDO");
    std::erase(linha.destinos, destino);
    linha.destinos.push_back(destino);
}

// Works on the current row's invoice, so the cursor must still be on it. The map entry goes with
// its last destination, so an invoice listed there has something left to undo.
void TF_eDocNFeCancelamento::EsqueceDestino(double destino) {
    const auto linha = FDestinosTransferidos.find(ValorLinha("SEQUENCIAL_NOTA"));
    if (linha == FDestinosTransferidos.end()) return;
    std::erase(linha->second.destinos, destino);
    if (linha->second.destinos.empty()) FDestinosTransferidos.erase(linha);
}

void TF_eDocNFeCancelamento::FormCloseQuery(rtl::TObject*, bool& CanClose) {
    // The transfer screen the undo opens lets the pending close run again
    // (and be refused): the outer question answers it, with the close's result.
    if (FPerguntandoFechamento) {
        CanClose = false;
        return;
    }
    FPerguntandoFechamento = true;
    // Resets the flag on each way out, including an exception from the undo; left set, it would
    // refuse each later attempt to close.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FPerguntandoFechamento};
    // Saved first because the undo may open another screen and let a nested close run, which can
    // change the result. It is put back just when the closing goes ahead.
    const vcl::TModalResult resultado = ModalResult();
    CanClose = DesfazerTransferenciasNaSelecao();
    if (CanClose) SetModalResult(resultado);
}

void TF_eDocNFeCancelamento::AoDestruir() {
    // The flag lets the hand-over run once. It is set before the filter is removed, because that
    // moves the selection and SelecaoAlterada must not refuse a reception while the dialog is
    // being destroyed.
    if (FDestruindo) return;
    FDestruindo = true;
    RemoveFiltro();
    calcularRespostas();
    vReimprime = 0;
    vCancelar = false;
    // Calls the routine directly and not through the virtual entregarRespostas, so a derived
    // dialog's own hand-over does not run from here. The answers are filled in, but vCancelar
    // tells the routine not to go ahead.
    if (U_eDocNFeCancelamento::pProcedure) U_eDocNFeCancelamento::pProcedure(this);
}

// ---- the transfers of shipped boxes ----------------------------------------------------------------

bool TF_eDocNFeCancelamento::TransferirExpedicao(double destino, double origem) {
    // Without both orders there is nothing to move, and false keeps the transfer marked as
    // unfinished. DesfazerTransferencia answers true in the same case, as having nothing to undo
    // must not block a close.
    if (destino <= 0 || origem <= 0) return false;
    // Kept before the screen moves anything: what it moves is undone later,
    // whether or not it moved every box.
    LembraDestino(destino);
    // The transfer screen takes the origin (the cancelled invoice's order) first.
    rtl::TFreeOnExit<TF_ExportacaoProdutosExpedidos> tela(
        vcl::CreateForm<TF_ExportacaoProdutosExpedidos>(this, F_ExportacaoProdutosExpedidos));
    // The screen wants the origin first, while this method takes the destination first. Both are
    // doubles, so swapped arguments would compile and move the boxes the wrong way.
    tela->SetarPedidoOrigemDestino(origem, destino);
    return tela->vFinalizadaTransferencia;
}

bool TF_eDocNFeCancelamento::DesfazerTransferencia(double destino, double origem) {
    if (destino <= 0 || origem <= 0) return true;
    rtl::TFreeOnExit<TF_ExportacaoProdutosExpedidos> tela(
        vcl::CreateForm<TF_ExportacaoProdutosExpedidos>(this, F_ExportacaoProdutosExpedidos));
    // The result is taken before the guard frees the screen. False means the undo was refused, and
    // the callers then keep the destination in place.
    return tela->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}
