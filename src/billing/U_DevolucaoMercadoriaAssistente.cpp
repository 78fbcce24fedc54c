/*
 * Leads a clerk through a goods return over hidden-tab pages, while the products, totals and
 * result flags live in the open return screen, F_DevolucaoMercadoria. The kind chosen there sets
 * the route: most kinds start with the reason on page 6 and the order update on page 0, then
 * branch to instructions, a new order, a payable title or a receivable title. The update must run
 * before those steps, because it yields the return's key and type letter. Progress is kept in
 * enabled buttons and captions, so a handler that changes page also prepares the buttons found
 * there.
 */
#include "billing/U_DevolucaoMercadoriaAssistente.h"

#include <string>
#include <utility>
#include <vector>

#include "billing/U_DevolucaoDigitacaoPedido.h"
#include "billing/U_DevolucaoExportacaoProdutosManual.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "billing/U_MotivoDevolucao.h"
#include "billing/detail/Dialogos.h"
#include "billing/detail/Devolucao.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "expedition/U_ExportacaoProdutosExpedidos.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace U_DevolucaoMercadoriaAssistente {

namespace {
// The payable title of the return, inserted through a payables browse made
// for it and never shown.
double InsereTituloPagar(TF_DevolucaoMercadoriaAssistente& Owner, const TTituloPagarDevolucao& Dados) {
    // The browse is created only for its insert method. The guard below frees it when the function
    // leaves, also through an exception, and clears the global pointer so that nothing finds a
    // freed form there. The title's key is worked out before the guard runs, so it outlives the
    // form.
    auto* browse = vcl::CreateForm<TF_Titulo_Pagar>(&Owner, F_Titulo_Pagar);
    struct Libera {
        TF_Titulo_Pagar* f;
        ~Libera() {
            f->Free();
            F_Titulo_Pagar = nullptr;
        }
    } libera{browse};
    // The key returned here is what PassoTituloPagar stores in gerou_titulo, where zero means that
    // no title was made.
    return browse->InsereTituloDevolucao(Dados.Empresa, Dados.Fornecedor, Dados.Valor);
}
}  // namespace

// These pointers decide which screens the steps open, and they can be replaced at run time.
// Callers test them before use: with a null pointer the step opens nothing, yet its page still
// enables the way forward. The payable one starts with InsereTituloPagar, so that step works
// without being set up.
TAbreInstrucaoTitulo AbreInstrucaoTitulo = nullptr;
TAbreTituloPagar AbreTituloPagar = InsereTituloPagar;
TAbreTituloReceber AbreTituloReceber = nullptr;
}  // namespace U_DevolucaoMercadoriaAssistente

namespace {

// The captions double as state: several click handlers compare a button's text with kConcluir to
// choose between finishing and going on. Set them through these constants, since a differently
// spelled text would silently change what the button does.
const char* const kAvancar = "&Avançar >";
const char* const kConcluir = "&Concluir";

// The abatement orders: an open receivable title of the order, the return's
// customer and the returned order's agent.
const char* const kValidaPedido[] = {
    "SELECT /* PRG #5123 */ p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\", "
    "p.sequencial_romaneio \"Romaneio\", p.data_emissao \"Emissão\" FROM korva_ven.pedido p",
    " WHERE EXISTS (SELECT 1 FROM korva_fin.relacionamento_titulo_receber r, korva_fin.titulo_receber t",
    "                WHERE r.sequencial_pedido = p.sequencial_pedido",
    "                  AND t.sequencial_titulo_receber = r.sequencial_titulo_receber",
    "                  AND t.data_baixa IS NULL)",
    "   AND p.codigo_cliente = :codigo_cliente",
    "   AND p.codigo_representante = :codigo_representante",
};

// What the customer's receivables hold: its titles and their settlements of
// each kind, by count and latest key, so that a row added or taken away
// shows.
std::vector<std::pair<rtl::Variant, rtl::Variant>> RecebiveisDoCliente(double Cliente) {
    // COUNT without GROUP BY gives a row even when nothing matches, so a customer without titles
    // still yields four rows, with count 0 and a null key. The ORDER BY fixes their sequence,
    // which matters because two results are compared position by position.
    auto q = Consulta({"SELECT 1 K, COUNT(*) N, MAX(T.SEQUENCIAL_TITULO_RECEBER) U FROM KORVA_FIN.TITULO_RECEBER T",
                       " WHERE T.CODIGO_CLIENTE = :cliente",
                       "UNION ALL SELECT 2, COUNT(*), MAX(R.SEQUENCIAL_RECEBIMENTO_FATURA)",
                       "  FROM KORVA_FIN.RECEBIMENTO_FATURA R, KORVA_FIN.TITULO_RECEBER T",
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.CODIGO_CLIENTE = :cliente",
                       "UNION ALL SELECT 3, COUNT(*), MAX(R.ID_RECEBIMENTO_TITULO)",
                       "  FROM KORVA_FIN.RECEBIMENTO_TITULO R, KORVA_FIN.TITULO_RECEBER T",
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.CODIGO_CLIENTE = :cliente",
                       "UNION ALL SELECT 4, COUNT(*), MAX(R.ID_RECEBIMENTO_TITULO_CHEQUE)",
                       "  FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R, KORVA_FIN.TITULO_RECEBER T",
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.CODIGO_CLIENTE = :cliente",
                       " ORDER BY 1"},
                      {{"cliente", rtl::Variant(Cliente)}});
    // Column 0, the kind number, serves only for sorting and is not kept. Count and latest key are
    // both needed: if one settlement is removed and another added, the count stays at 3 while the
    // latest key moves from 90 to 91.
    std::vector<std::pair<rtl::Variant, rtl::Variant>> r;
    for (q->Open(); !q->Eof(); q->Next()) r.emplace_back(q->Fields(1).Value(), q->Fields(2).Value());
    return r;
}

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_DevolucaoMercadoriaAssistente");
    SetCaption("Assistente - Devolução Mercadoria");
    Position = poScreenCenter;
    ClientWidth = 560;
    ClientHeight = 320;
    ClearOnFree(F_DevolucaoMercadoriaAssistente);
    CriaPaginas();
    CriaPedido();

    Q_ValidaPedido = Make<db::TQuery>(this, "Q_ValidaPedido");
    Q_ValidaPedido->SetDatabaseName("Data_Base");
    for (const char* l : kValidaPedido) Q_ValidaPedido->SQL().Add(l);
    // The order condition is added here and not in the shared text, because the F3 lookup uses
    // that same text to list all the candidate orders, while this query checks a single typed one.
    Q_ValidaPedido->SQL().Add("   AND p.sequencial_pedido = :sequencial_pedido");
    // Starts from an order inside a distribution and finds the distribution's own order with its
    // invoice, provided that order is linked to a receivable title. Readers take the first row,
    // and the ORDER BY makes that the lowest invoice key, so PedidoAgrupado and GravaDevolucao
    // settle on the same row.
    Q_PedidoAgrupado = Make<db::TQuery>(this, "Q_PedidoAgrupado");
    Q_PedidoAgrupado->SetDatabaseName("Data_Base");
    for (const char* l :
         {"SELECT d.sequencial_pedido, n.sequencial_nota_saida,n.nota_saida,n.valor_total",
          "  FROM korva_ven.distribuicao_pedido d, korva_ven.item_distribuicao_pedido ip, korva_mat.nota_saida n",
          " WHERE ip.id_distribuicao_pedido = d.id_distribuicao_pedido",
          "   AND n.sequencial_pedido = d.sequencial_pedido",
          "   AND ip.sequencial_pedido = :sequencial_pedido",
          "   AND EXISTS (SELECT 1 FROM korva_fin.relacionamento_titulo_receber r",
          "                WHERE r.sequencial_pedido = d.sequencial_pedido)",
          " ORDER BY n.sequencial_nota_saida"})
        Q_PedidoAgrupado->SQL().Add(l);
    // Read when kind 4 leaves page 0: an operation of "B" in the order's category ends the wizard
    // there, without instructions or a receivable title.
    Q_Verifica_Categoria = Make<db::TQuery>(this, "Q_Verifica_Categoria");
    Q_Verifica_Categoria->SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT /* PRG #5123 */ c.operacao",
                          "  FROM korva_ven.pedido p, korva_ven.categoria_pedido c",
                          " WHERE c.sequencial_categoria_pedido = p.sequencial_categoria_pedido",
                          "   AND p.sequencial_pedido = :sequencial_pedido"})
        Q_Verifica_Categoria->SQL().Add(l);
    StoredProc1 = Make<db::TStoredProc>(this, "StoredProc1");
    StoredProc1->DatabaseName = "Data_Base";
    // Creates the return's header record. The output parameter brings back its key, which the
    // product rows and the payable title's link then refer to, so this call has to come first.
    StoredProc1->StoredProcName = "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO";
    for (const char* p : {"P_SEQUENCIAL_PEDIDO", "P_SEQUENCIAL_NOTA_SAIDA", "P_CODIGO_MOTIVO_DEVOLUCAO"})
        StoredProc1->Params().CreateParam(db::ftFloat, p, db::ptInput);
    StoredProc1->Params().CreateParam(db::ftString, "P_TIPO_DEVOLUCAO", db::ptInput);
    StoredProc1->Params().CreateParam(db::ftFloat, "P_SEQUENCIAL_PEDIDO_ABATIMENTO", db::ptInput);
    StoredProc1->Params().CreateParam(db::ftFloat, "P_ID_DEVOLUCAO_PEDIDO", db::ptOutput);

    OnShow = rtl::Bind(this, &TF_DevolucaoMercadoriaAssistente::FormShow);
}

void TF_DevolucaoMercadoriaAssistente::CriaPaginas() {
    using namespace vcl;
    using Self = TF_DevolucaoMercadoriaAssistente;
    Notebook1 = Make<TPageControl>(this, this, "Notebook1").Align(alClient);
    // The index ties everything together: page i owns btVoltar[i], btAvancar[i] and btCancelar[i].
    // A page added here also needs room in those arrays and handlers for its buttons.
    for (int i = 0; i < 12; ++i) {
        Paginas[i] = Make<TTabSheet>(this, Notebook1, "Page" + std::to_string(i));
        // Without visible tabs the clerk can move only through the buttons, which keeps the order
        // of the steps in the handlers' hands.
        Paginas[i]->SetTabVisible(false);
        const std::string n = std::to_string(i);
        btVoltar[i] = Make<TButton>(this, Paginas[i], "btVoltar" + n).Caption("< &Voltar").Bounds(240, 270, 90, 25);
        btAvancar[i] = Make<TButton>(this, Paginas[i], "btAvancar" + n).Caption(kAvancar).Bounds(336, 270, 90, 25);
        btCancelar[i] = Make<TButton>(this, Paginas[i], "btCancelar" + n).Caption("&Cancelar").Bounds(450, 270, 90, 25);
        // Page 6 is left out because its cancel button gets its own handler below, which cancels
        // without first asking for confirmation.
        if (i != 6) btCancelar[i]->OnClick = rtl::Bind(this, &Self::CancelarClick);
    }
    // Pages 2 and 3 are never shown; 6 has no way back.
    btVoltar[6]->SetVisible(false);
    btAvancar[6]->SetCaption("&Avançar>");
    // These pages are ends of a route, so their forward button finishes the wizard directly. Pages
    // 0, 1 and 11 can also finish it, but decide that by their caption at the time of the click.
    for (int i : {5, 7, 9}) {
        btAvancar[i]->SetCaption(kConcluir);
        btAvancar[i]->OnClick = rtl::Bind(this, &Self::ConcluirClick);
    }
    auto botao = [&](int pagina, const char* nome, const char* texto, int topo) {
        return Make<TButton>(this, Paginas[pagina], nome).Caption(texto).Bounds(24, topo, 300, 25).Get();
    };
    btAtualizaPedido = botao(0, "btAtualizaPedido", "&Atualiza Pedido Devolvido", 40);
    btInstrucao1 = botao(1, "btInstrucao1", "&Instrução", 40);
    // The customer's titles settled from the instruction page, which every
    // return that settles titles reaches.
    B_BaixaTitulo = botao(1, "B_BaixaTitulo", "&Baixa Título", 72);
    btGerarPedido = botao(4, "btGerarPedido", "&Gerar Pedido", 40);
    btInstrucao5 = botao(5, "btInstrucao5", "&Instrução", 40);
    btTituloReceber = botao(7, "btTituloReceber", "&Título a Receber", 40);
    btExportacao = botao(8, "btExportacao", "Exportação dos Produtos Expedidos", 40);
    btExportacaoManual = botao(8, "btExportacaoManual", "Exportação dos Produtos - Manual", 72);
    btInstrucao9 = botao(9, "btInstrucao9", "&Instrução", 40);
    btTituloPagar9 = botao(9, "btTituloPagar9", "&Título Pagar", 72);

    Make<TLabel>(this, Paginas[6], "lblMotivo").Caption("Motivo da Devolução").Pos(24, 24);
    CurrencyEdit1 = Make<TNumEdit>(this, Paginas[6], "CurrencyEdit1").Bounds(24, 44, 80, 21).TabStop(true);
    CurrencyEdit1->SetDecimals(0);
    btMotivo = Make<TButton>(this, Paginas[6], "btMotivo").Caption("...").Bounds(108, 44, 24, 21);
    Label16 = Make<TLabel>(this, Paginas[6], "Label16").Caption("").Pos(140, 48);
    Make<TLabel>(this, Paginas[10], "lblPedidoAbatimento").Caption("Pedido para Abatimento").Pos(24, 24);
    CurrencyEdit2 = Make<TNumEdit>(this, Paginas[10], "CurrencyEdit2").Bounds(24, 44, 100, 21).TabStop(true);
    CurrencyEdit2->SetDecimals(0);
    // The choice applies to kind 1 after the export: index 0 leads to the instruction page, the
    // other one makes a payable title. Preselecting index 0 means there is a choice even if the
    // clerk touches nothing.
    cxRadioGroup1 = Make<TRadioGroup>(this, Paginas[11], "cxRadioGroup1").Bounds(24, 24, 300, 80);
    cxRadioGroup1->Items.Add("Instrução");
    cxRadioGroup1->Items.Add("Título a Pagar");
    cxRadioGroup1->SetItemIndex(0);

    btAvancar[6]->OnClick = rtl::Bind(this, &Self::btAvancar6Click);
    btCancelar[6]->OnClick = rtl::Bind(this, &Self::btCancelar6Click);
    btAvancar[10]->OnClick = rtl::Bind(this, &Self::btAvancar10Click);
    btVoltar[10]->OnClick = rtl::Bind(this, &Self::btVoltar10Click);
    btVoltar[0]->OnClick = rtl::Bind(this, &Self::btVoltar0Click);
    btAvancar[0]->OnClick = rtl::Bind(this, &Self::btAvancar0Click);
    btAtualizaPedido->OnClick = rtl::Bind(this, &Self::btAtualizaPedidoClick);
    btAvancar[1]->OnClick = rtl::Bind(this, &Self::btAvancar1Click);
    for (int i : {1, 5, 9}) btVoltar[i]->OnClick = rtl::Bind(this, &Self::VoltarInstrucaoClick);
    // One handler serves the three instruction buttons, so it updates the buttons of pages 1, 5
    // and 9 together and need not know which page was showing.
    for (TButton* b : {btInstrucao1, btInstrucao5, btInstrucao9}) b->OnClick = rtl::Bind(this, &Self::InstrucaoClick);
    btGerarPedido->OnClick = rtl::Bind(this, &Self::btGerarPedidoClick);
    btAvancar[4]->OnClick = rtl::Bind(this, &Self::btAvancar4Click);
    btVoltar[4]->OnClick = rtl::Bind(this, &Self::btVoltar4Click);
    btExportacao->OnClick = rtl::Bind(this, &Self::btExportacaoClick);
    btExportacaoManual->OnClick = rtl::Bind(this, &Self::btExportacaoManualClick);
    btAvancar[8]->OnClick = rtl::Bind(this, &Self::btAvancar8Click);
    btVoltar[8]->OnClick = rtl::Bind(this, &Self::btVoltar8Click);
    btAvancar[11]->OnClick = rtl::Bind(this, &Self::btAvancar11Click);
    btVoltar[11]->OnClick = rtl::Bind(this, &Self::btVoltar11Click);
    btTituloReceber->OnClick = rtl::Bind(this, &Self::btTituloReceberClick);
    B_BaixaTitulo->OnClick = rtl::Bind(this, &Self::B_BaixaTituloClick);
    btVoltar[7]->OnClick = rtl::Bind(this, &Self::btVoltar7Click);
    btTituloPagar9->OnClick = rtl::Bind(this, &Self::btTituloPagar9Click);
    btMotivo->OnClick = rtl::Bind(this, &Self::btMotivoClick);
    CurrencyEdit1->OnExit = rtl::Bind(this, &Self::CurrencyEdit1Exit);
    CurrencyEdit1->OnKeyDown = rtl::Bind(this, &Self::CurrencyEdit1KeyDown);
    CurrencyEdit2->OnExit = rtl::Bind(this, &Self::CurrencyEdit2Exit);
    CurrencyEdit2->OnKeyDown = rtl::Bind(this, &Self::CurrencyEdit2KeyDown);
}

TF_DevolucaoMercadoria* TF_DevolucaoMercadoriaAssistente::Devolucao() const {
    // Throwing here spares the callers a null check: they use the returned pointer at once. The
    // wizard therefore cannot work without the return screen, and must not outlive it.
    if (!F_DevolucaoMercadoria) throw rtl::Exception("Tela de devolução não está aberta.");
    return F_DevolucaoMercadoria;
}

// Read from the radio group at each call and not stored, so the wizard follows the selection as it
// stands. Changing it halfway would switch the route between two pages.
int TF_DevolucaoMercadoriaAssistente::Tipo() const { return Devolucao()->DedureRadioGroup1->ItemIndex(); }
int TF_DevolucaoMercadoriaAssistente::Extensao() const { return Devolucao()->DedureRadioGroup2->ItemIndex(); }
bool TF_DevolucaoMercadoriaAssistente::QuebraPeso() const { return Devolucao()->CheckBox1->Checked(); }

// Only switches the page. Button states left from an earlier visit remain, so callers set those
// that matter for the new page.
void TF_DevolucaoMercadoriaAssistente::VaiPara(int Pagina) { Notebook1->SetActivePageIndex(Pagina); }

void TF_DevolucaoMercadoriaAssistente::Conclui() {
    // The flag is set before closing, so the return screen already sees a finished return once the
    // wizard is gone. Cancelling writes 0 in the same place.
    Devolucao()->concluido = 1;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Clears what an earlier run may have left: an old abatement order would be sent with the new
    // return, and an old atualiza_item would open page 0's forward button without an update.
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // Kind 2 skips the reason and the order update and begins at the instruction page. There is no
    // earlier page for it, so back is disabled, and finishing waits until the instruction button
    // has been used.
    if (Tipo() == 2) {
        VaiPara(5);
        btVoltar[5]->SetEnabled(false);
        btAvancar[5]->SetEnabled(false);
    } else {
        VaiPara(6);
        btAvancar[6]->SetEnabled(false);
    }
    btVoltar[0]->SetEnabled(false);
    Devolucao()->assistente_ativo = 1;
}

// ---- reason and abatement order ---------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::ValidaMotivo() {
    // Zero stands for an empty field. Any other code has its description looked up and shown
    // beside it, and the forward button opened; zero closes the button again, even if a valid
    // reason had been entered before.
    const double motivo = double(CurrencyEdit1->Value());
    if (motivo != 0) {
        Label16->SetCaption(rtl::VarToStr(Valor(
            {"SELECT /* PRG #5123 */ descricao FROM korva_ven.motivo_devolucao_venda",
             " WHERE codigo_motivo_devolucao_venda = :codigo"},
            {{"codigo", rtl::Variant(motivo)}})));
        btAvancar[6]->SetEnabled(true);
        return;
    }
    // Without a reason the return cannot go on.
    btAvancar[6]->SetEnabled(false);
    vcl::MessageDlg("É necessário informar o motivo da Devolução! ", vcl::mtWarning, {vcl::mbOK});
    CurrencyEdit1->SetFocus();
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit(rtl::TObject*) { ValidaMotivo(); }

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) {
        const rtl::Variant v = F_PesquisaGlobal2->Open(
            "select /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" from "
            "korva_ven.motivo_devolucao_venda",
            1, 1, 4, pgWordSearch);
        // Leaving the lookup without a choice keeps the code that was already typed and shows no
        // warning.
        if (v.IsNullOrEmpty()) return;
        CurrencyEdit1->SetValue(v.AsFloat());
        ValidaMotivo();
    } else if (Key == vcl::VK_RETURN) {
        ValidaMotivo();
    }
}

// Opens the reasons screen as a dialog. It does not bring a code back into the field; for that
// there is the F3 lookup.
void TF_DevolucaoMercadoriaAssistente::btMotivoClick(rtl::TObject*) {
    billing_detail::ExecutaDialogo(this, F_MotivoDevolucao, [](TF_MotivoDevolucao& f) { f.ShowModal(); });
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3) return;
    // The lookup's statement carries the customer and the agent as numbers.
    const double agente = Num(Valor({"SELECT codigo_representante FROM korva_ven.pedido WHERE sequencial_pedido = :p"},
                                    {{"p", rtl::Variant(Devolucao()->sequencial_pedido)}}));
    std::string sql;
    for (const char* l : kValidaPedido) sql += std::string(l) + "\n";
    // The search text includes the colon, so the column p.codigo_cliente is left alone and just
    // the parameter changes: for customer 57 the condition becomes "p.codigo_cliente = 57".
    sql = U_KORVA::SubstituiTexto(sql, ":codigo_cliente", rtl::FloatToStr(Devolucao()->codigo_cliente));
    sql = U_KORVA::SubstituiTexto(sql, ":codigo_representante", rtl::FloatToStr(agente));
    const rtl::Variant v = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    CurrencyEdit2->SetValue(v.AsFloat());
    // The chosen order goes through the same check as a typed one, so there is a single place that
    // accepts an abatement order and opens the forward button.
    CurrencyEdit2Exit(CurrencyEdit2);
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit(rtl::TObject*) {
    const double abatimento = double(CurrencyEdit2->Value());
    // An empty field is passed over without a message. The forward button was closed on entering
    // page 10, so the clerk still cannot go on without an order.
    if (abatimento <= 0) return;
    const rtl::Variant agente =
        Valor({"SELECT codigo_representante FROM korva_ven.pedido WHERE sequencial_pedido = :p"},
              {{"p", rtl::Variant(Devolucao()->sequencial_pedido)}});
    // Looks for the typed order among those of the same customer and agent with a receivable title
    // still open. A title already settled offers nothing to abate, so such an order is not found
    // and page 10 does not let the clerk pass.
    Reabre(*Q_ValidaPedido, {{"codigo_cliente", rtl::Variant(Devolucao()->codigo_cliente)},
                             {"codigo_representante", agente},
                             {"sequencial_pedido", rtl::Variant(abatimento)}});
    const bool achou = !Q_ValidaPedido->IsEmpty();
    if (achou) sequencial_pedido_abatimento = abatimento;
    btAvancar[10]->SetEnabled(achou);
}

// ---- page transitions -------------------------------------------------------------------------

// Page 0 goes on only after the order update; coming back to it once the
// update is done must not leave the clerk without a way forward.
void TF_DevolucaoMercadoriaAssistente::EntraPagina0() {
    VaiPara(0);
    btVoltar[0]->SetEnabled(true);
    // Kind 7 shows the case: a payable step that made no title reopens the back button, the clerk
    // returns to page 6, and on the next entry atualiza_item is still true, so the forward button
    // is open at once.
    btAvancar[0]->SetEnabled(atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::btAvancar6Click(rtl::TObject*) {
    const int k = Tipo();
    // These kinds need nothing beyond the reason and go to the order update. Kind 8 abates another
    // sale, so it first visits page 10 to have that order named; the update later sends it to the
    // database.
    if (k == 0 || k == 1 || k == 3 || k == 4 || k == 6 || k == 7) {
        EntraPagina0();
    } else if (k == 8) {
        VaiPara(10);
        btAvancar[10]->SetEnabled(false);
        btVoltar[10]->SetEnabled(true);
        btCancelar[10]->SetEnabled(true);
    }
}

void TF_DevolucaoMercadoriaAssistente::btAvancar10Click(rtl::TObject*) { EntraPagina0(); }

void TF_DevolucaoMercadoriaAssistente::btVoltar10Click(rtl::TObject*) { VaiPara(6); }
void TF_DevolucaoMercadoriaAssistente::btVoltar0Click(rtl::TObject*) { VaiPara(6); }

void TF_DevolucaoMercadoriaAssistente::btAvancar0Click(rtl::TObject*) {
    // The update is done at this point and the kind picks the next step. For example, kind 1 goes
    // to page 4 to generate a new order, then to the export on 8 and the choice on 11, while kind
    // 8 goes straight to the instructions on 5.
    switch (Tipo()) {
    case 0:
    case 3:
        VaiPara(1);
        btVoltar[1]->SetEnabled(true);
        // Page 1 is shared by several routes, so its caption is set on each forward entry:
        // "Concluir" ends the return there, while kind 4 gets "Avançar", which leads to the
        // receivable title on page 7.
        btAvancar[1]->SetCaption(kConcluir);
        btAvancar[1]->SetEnabled(false);
        break;
    case 1:
        VaiPara(4);
        btVoltar[4]->SetEnabled(true);
        btAvancar[4]->SetCaption(kAvancar);
        btAvancar[4]->SetEnabled(false);
        break;
    case 6:
        VaiPara(9);
        btInstrucao9->SetEnabled(true);
        btTituloPagar9->SetEnabled(true);
        break;
    case 4:
        Reabre(*Q_Verifica_Categoria, {{"sequencial_pedido", rtl::Variant(Devolucao()->sequencial_pedido)}});
        if (!Q_Verifica_Categoria->IsEmpty() && Q_Verifica_Categoria->FieldByName("OPERACAO").AsString() == "B") {
            // An order of this category needs no step on the customer's titles, so the return ends
            // with the order update alone.
            Conclui();
            return;
        }
        VaiPara(1);
        btAvancar[1]->SetCaption(kAvancar);
        btAvancar[1]->SetEnabled(false);
        break;
    case 7:
        // Kind 7 uses this button twice. The first click makes the payable title, and
        // PassoTituloPagar then changes the caption to "Concluir"; the second click finishes. If
        // no title was made, the caption stays different and a click tries again.
        if (btAvancar[0]->Caption() == kConcluir) Conclui();
        else PassoTituloPagar(0);
        break;
    case 8:
        VaiPara(5);
        btVoltar[5]->SetEnabled(true);
        btAvancar[5]->SetEnabled(false);
        break;
    default:
        break;
    }
}

void TF_DevolucaoMercadoriaAssistente::btAvancar1Click(rtl::TObject*) {
    if (btAvancar[1]->Caption() == kConcluir) {
        Conclui();
        return;
    }
    VaiPara(7);
    btAvancar[7]->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::VoltarInstrucaoClick(rtl::TObject*) {
    const int k = Tipo();
    // Kind 1 came through the choice on page 11 and returns there. The others came from page 0,
    // whose buttons are left as they were, so a finished order update stays closed.
    if (k == 1) VaiPara(11);
    else if (k == 0 || k == 3 || k == 4 || k == 6 || k == 7 || k == 8) VaiPara(0);
}

void TF_DevolucaoMercadoriaAssistente::InstrucaoClick(rtl::TObject*) {
    // Instruction and payable title are alternatives on page 9: opening the instructions closes
    // the title button, just as a title made first closes the instruction button.
    btTituloPagar9->SetEnabled(false);
    // The destructor runs after the step, also when it throws, so the forward buttons open in
    // either case. Back is closed on pages 1 and 9, to keep the clerk from choosing another route
    // after the instructions.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois() {
            for (int i : {1, 5, 9}) a->btAvancar[i]->SetEnabled(true);
            a->btVoltar[1]->SetEnabled(false);
            a->btVoltar[9]->SetEnabled(false);
        }
    } depois{this};
    PassoInstrucao();
}

void TF_DevolucaoMercadoriaAssistente::ConcluirClick(rtl::TObject*) { Conclui(); }

void TF_DevolucaoMercadoriaAssistente::btGerarPedidoClick(rtl::TObject*) {
    // As with the instructions, the guard acts when the dialog is left, by whatever way: the order
    // step cannot be backed out of, and the export page becomes reachable.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois() {
            a->btVoltar[4]->SetEnabled(false);
            a->btAvancar[4]->SetEnabled(true);
        }
    } depois{this};
    AbrePedido(Devolucao()->sequencial_pedido);
    U_KORVA::LimpaClausulaIn(0);
    billing_detail::ExecutaDialogo(this, F_DevolucaoDigitacaoPedido,
                                   [this](TF_DevolucaoDigitacaoPedido& f) { f.NovoRegistro(Q_Pedido); });
}

void TF_DevolucaoMercadoriaAssistente::btAvancar4Click(rtl::TObject*) {
    VaiPara(8);
    // The manual export is offered under this one billing method only; with another setting page 8
    // shows just the export of dispatched products.
    btExportacaoManual->SetVisible(rtl::VarToStr(U_KORVA::RetornaConfiguracao("CALCULO_FATURAMENTO")) == "METODO_E");
}

void TF_DevolucaoMercadoriaAssistente::btVoltar4Click(rtl::TObject*) {
    if (Tipo() == 1) VaiPara(0);
}

void TF_DevolucaoMercadoriaAssistente::btExportacaoClick(rtl::TObject*) {
    // The export goes from the returned order to the one held in pedido.
    const double origem = Devolucao()->sequencial_pedido;
    const double destino = pedido;
    // The question appears only for kind 1 with full extent, as the conditions before it stop the
    // evaluation otherwise. With a partial return the clerk has to pick the boxes, so the screen
    // opens for that.
    const bool todas =
        Tipo() == 1 && Extensao() == 1 &&
        Pergunta("Deseja exportar todas as caixas do pedido origem (" + rtl::FloatToStr(origem) +
                 ") para o pedido destino (" + rtl::FloatToStr(destino) + ") gerado?");
    billing_detail::ExecutaDialogo(this, F_ExportacaoProdutosExpedidos, [&](TF_ExportacaoProdutosExpedidos& f) {
        f.executandoDevolucao = true;
        f.nedtPedOrigem->SetValue(origem);
        if (todas) f.nedtPedOrigemExit(f.nedtPedOrigem);
        f.nedtPedDestino->SetValue(destino);
        if (!todas) {
            f.ShowModal();
            return;
        }
        // The exit handlers are called by hand because the numbers are set from code and no focus
        // leaves the fields. Origin comes before destination, and both precede the button that
        // moves everything.
        f.nedtPedDestinoExit(f.nedtPedDestino);
        f.Show();
        f.Hide();
        f.btnOrigemDestinoTodos->Click();
    });
}

void TF_DevolucaoMercadoriaAssistente::btExportacaoManualClick(rtl::TObject*) {
    billing_detail::ExecutaDialogo(this, F_DevolucaoExportacaoProdutosManual,
                                   [](TF_DevolucaoExportacaoProdutosManual& f) { f.ShowModal(); });
}

void TF_DevolucaoMercadoriaAssistente::btAvancar8Click(rtl::TObject*) {
    VaiPara(11);
    for (vcl::TButton* b : {btVoltar[11], btAvancar[11], btCancelar[11]}) b->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::btVoltar8Click(rtl::TObject*) {
    VaiPara(4);
    // Page 8 is reached only after the order step has run, so page 4 reopens with back closed and
    // forward open, the state which that step left.
    btVoltar[4]->SetEnabled(false);
    btAvancar[4]->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::btAvancar11Click(rtl::TObject*) {
    // This caption is set by PassoTituloPagar once a title exists. The click then finishes the
    // wizard and must not reach the choice below, which could make a second title.
    if (btAvancar[11]->Caption() == kConcluir) {
        Conclui();
        Devolucao()->assistente_ativo = 0;
        return;
    }
    if (Tipo() != 1) return;
    if (cxRadioGroup1->ItemIndex() == 0) {
        VaiPara(1);
        btAvancar[1]->SetCaption(kConcluir);
        btAvancar[1]->SetEnabled(false);
    } else {
        PassoTituloPagar(11);
    }
}

void TF_DevolucaoMercadoriaAssistente::btVoltar11Click(rtl::TObject*) { VaiPara(8); }

// The flag is raised only if PassoRecebiveis finds the customer's receivables changed, so a title
// screen closed without saving does not count. It is never lowered here: a second visit that adds
// nothing keeps the record of the first, which the return screen needs when asked to undo.
void TF_DevolucaoMercadoriaAssistente::btTituloReceberClick(rtl::TObject*) {
    titulo_devolucao = true;
    // The title screen saves in return mode without a transaction of its
    // own: the step's keeps the title once the screen is back.
    if (U_DevolucaoMercadoriaAssistente::AbreTituloReceber &&
        PassoRecebiveis([this] { U_DevolucaoMercadoriaAssistente::AbreTituloReceber(*this); }))
        Devolucao()->gerou_titulo_receber = true;
    // only a receivable screen that came back lets the return conclude
    btAvancar[7]->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(rtl::TObject*) {
    TF_DevolucaoMercadoria* d = Devolucao();
    const int k = Tipo();
    // Full settlement applies to kinds 0 and 1 with extent 1 only. Other kinds settle as partial,
    // even when the extent group shows "Integral".
    const bool integral = (k == 0 || k == 1) && Extensao() == 1;
    const double cliente = d->codigo_cliente;
    auto* f = vcl::CreateForm<TF_Recebimento_Titulo>(this, F_Recebimento_Titulo);
    try {
        f->devolucao = true;
        f->devolucao_integral = integral;
        f->sql_titulo_devolucao = U_Recebimento_Titulo::TitulosAbertosDevolucao();
        // "&Local" lists <Todas> too: the titles of every local company.
        f->Q_Local->Close();
        // The local company list takes over the text of the company query, which is why the query
        // is closed before and opened again after the change.
        f->Q_Local->SQL().SetText(f->Q_Empresa->SQL().Text());
        f->Q_Local->Open();
        f->DBLookupComboBox1->SetKeyValue(rtl::Variant(0));
        f->DBLookupComboBox2->SetKeyValue(rtl::Variant(0));
        f->DataBase->SetDate(rtl::Date());
        f->ComboBox1->SetItemIndex(f->ComboBox1->Items.IndexOf("Cliente"));
        // Choosing the item from code is followed by the change handler, called by hand, so the
        // screen is set to search by customer before the customer's code is filled in.
        f->ComboBox1Change(f->ComboBox1);
        f->Edit2->SetText(rtl::FloatToStr(cliente));
        const rtl::Variant nome =
            U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", rtl::Variant(cliente));
        f->Label_NomeCliente->SetCaption(nome.IsNull() ? std::string() : rtl::VarToStr(nome));
        // The filters are locked, so the clerk can settle only titles of the customer who returns
        // the goods; PassoRecebiveis watches that customer alone.
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{f->DBLookupComboBox1, f->DBLookupComboBox2,
                                                                      f->DataBase, f->ComboBox1, f->Edit2,
                                                                      f->Edit_Mes, f->b_cliente})
            c->SetEnabled(false);
        // In return mode the screen leaves its writes to its caller's
        // transaction; without one of the return's own, this step's is it.
        if (PassoRecebiveis([f] { f->ShowModal(); })) d->baixou_titulo_receber = true;
    } catch (...) {
        // The return mode is switched off and the form freed on both ways out. The exception is
        // passed on afterwards, so a failed settlement neither closes the settlement button nor
        // opens the forward one.
        f->devolucao = false;
        rtl::TComponent::FreeAndNil(F_Recebimento_Titulo);
        throw;
    }
    f->devolucao = false;
    rtl::TComponent::FreeAndNil(F_Recebimento_Titulo);
    // Coming back from the screen is enough to go on, whether or not something was settled;
    // baixou_titulo_receber holds the difference.
    B_BaixaTitulo->SetEnabled(false);
    btAvancar[1]->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::btVoltar7Click(rtl::TObject*) {
    VaiPara(1);
    btVoltar[1]->SetEnabled(true);
    // Forward on page 1 is closed again, so the clerk passes through the instruction button once
    // more before returning to page 7.
    btAvancar[1]->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::btTituloPagar9Click(rtl::TObject*) { PassoTituloPagar(9); }

bool TF_DevolucaoMercadoriaAssistente::PassoRecebiveis(const std::function<void()>& Passo) {
    const double cliente = Devolucao()->codigo_cliente;
    // The screens do not report what they saved, so the step is judged by its effect. With 3
    // titles and latest key 90 before, and 4 titles and key 91 after, the result is true. An
    // exception in the step leaves before the second reading, and the caller's flag stays
    // untouched.
    const auto antes = RecebiveisDoCliente(cliente);
    EmTransacaoPropria(Passo);
    return RecebiveisDoCliente(cliente) != antes;
}

// ---- cancelling -------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::btCancelar6Click(rtl::TObject*) {
    TF_DevolucaoMercadoria* d = Devolucao();
    // Refused before the first product goes: nothing is undone by halves.
    d->VerificaDesfazer();
    // Every returned product goes back out, as its own button does it.
    while (!d->Q_WorkItemPedido->IsEmpty()) {
        // The button acts on the current row, and the loop ends only when the table is empty.
        // Using the button and not a plain delete matters: taking out the last product is what
        // also cancels the recorded return and its documents.
        d->SpeedButton4->Click();
        d->Q_WorkItemPedido->Next();
    }
    // Tells the return screen that nothing was concluded. If VerificaDesfazer refuses by
    // exception, neither this nor the closing happens and the wizard stays open.
    d->concluido = 0;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(rtl::TObject* Sender) {
    if (vcl::MessageDlg("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ", vcl::mtWarning,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    btCancelar6Click(Sender);
}

// ---- the order update -------------------------------------------------------------------------

double TF_DevolucaoMercadoriaAssistente::PedidoAgrupado() const {
    TF_DevolucaoMercadoria* d = Devolucao();
    // An order billed on its own is its own answer, and so is a grouped one whose distribution
    // gives no row. Otherwise the distribution's order is returned: if order 120 was billed
    // through order 300, the titles hang on 300, and the instructions must look there.
    if (d->faturamento_agrupado != 1) return d->sequencial_pedido;
    Reabre(*Q_PedidoAgrupado, {{"sequencial_pedido", rtl::Variant(d->sequencial_pedido)}});
    if (Q_PedidoAgrupado->IsEmpty()) return d->sequencial_pedido;
    return Q_PedidoAgrupado->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
}

void TF_DevolucaoMercadoriaAssistente::btAtualizaPedidoClick(rtl::TObject*) {
    if (vcl::MessageDlg("Confirma atualização do pedido? ", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    AtualizaPedidoDevolvido();
}

void TF_DevolucaoMercadoriaAssistente::AtualizaPedidoDevolvido() {
    TF_DevolucaoMercadoria* d = Devolucao();
    try {
        // The tests run in order of precedence. The weight-loss box wins over the kind, so kind 1
        // gives "Q" with the box ticked and "R" without it; kinds 0, 6 and 7 fall through to "D".
        // DadosInstrucao later relies on "O" to pick the abatement order.
        if (QuebraPeso()) tipo_devolucao = "Q";
        else if (Tipo() == 3 || Tipo() == 4) tipo_devolucao = "B";
        else if (Tipo() == 1) tipo_devolucao = "R";
        else if (Tipo() == 8) tipo_devolucao = "O";
        else tipo_devolucao = "D";
        // The return and its products are written together: a failing
        // product leaves no half-recorded return behind.
        EmTransacaoPropria([&] { GravaDevolucao(); });
        vcl::MessageDlg("Processamento Concluído!", vcl::mtInformation, {vcl::mbOK});
        atualiza_item = true;
        btVoltar[0]->SetEnabled(false);
        btAvancar[0]->SetEnabled(true);
    } catch (...) {
        // GravaDevolucao stores the key before it writes the products. If one of them fails, the
        // key would point to a return that was not kept, so it goes back to zero and page 0
        // returns to its state before the update.
        d->ID_DEVOLUCAO_PEDIDO = 0;
        atualiza_item = false;
        btAvancar[0]->SetEnabled(false);
        btVoltar[0]->SetEnabled(true);
    }
    // A successful update can run once only, as a second one would record the same goods again.
    // After a failure the button stays open for another attempt.
    btAtualizaPedido->SetEnabled(!atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::GravaDevolucao() {
    TF_DevolucaoMercadoria* d = Devolucao();
    double nota = d->sequencial_nota_saida;
    if (d->faturamento_agrupado == 1) {
        Reabre(*Q_PedidoAgrupado, {{"sequencial_pedido", rtl::Variant(d->sequencial_pedido)}});
        // For a grouped order the goods left on the distribution's invoice, so that invoice
        // replaces the screen's own. The order sent to the procedure remains the returned one.
        if (!Q_PedidoAgrupado->IsEmpty()) nota = Q_PedidoAgrupado->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    }
    const double motivo = double(CurrencyEdit1->Value());
    StoredProc1->ParamByName("P_SEQUENCIAL_PEDIDO").SetAsFloat(d->sequencial_pedido);
    StoredProc1->ParamByName("P_SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota);
    StoredProc1->ParamByName("P_CODIGO_MOTIVO_DEVOLUCAO").SetAsFloat(motivo);
    StoredProc1->ParamByName("P_TIPO_DEVOLUCAO").SetAsString(tipo_devolucao);
    // Zero means there is no abatement order and is sent as null, not as an order number 0. The
    // clearing also removes a value left in the parameter by an earlier call, since the procedure
    // object is reused.
    if (sequencial_pedido_abatimento != 0)
        StoredProc1->ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO").SetAsFloat(sequencial_pedido_abatimento);
    else StoredProc1->ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO").Clear();
    StoredProc1->ExecProc();
    d->ID_DEVOLUCAO_PEDIDO = StoredProc1->ParamByName("P_ID_DEVOLUCAO_PEDIDO").AsFloat();
    // A new return starts without settlements or titles of its own; flags left from an earlier one
    // would make its cancelling be refused.
    d->baixou_titulo_receber = d->gerou_titulo_receber = false;

    db::TMemTable* itens = d->Q_WorkItemPedido;
    // The clerk may have left the grid on any row, so the loop starts from the first; otherwise
    // the products above the current row would be missing from the return.
    itens->First();
    while (!itens->Eof()) {
        auto q = Consulta({" begin /* PRG #5123 */ ", " korva_ven.pkg_devolucao_pedido.atualiza_pedido(",
                           " :id_devolucao_pedido,", " :sequencial_pedido,", " :codigo_motivo_devolucao,",
                           " :sequencial_produto,", " :tipo_devolucao,", " :desconto,", " :quantidade_devolvida,",
                           " :sequencial_pedido_abatimento);", " end; "});
        // Each product is recorded under the key just received, with the reason and type letter
        // shared by the whole return. Quantity and discount come from the product's row.
        q->ParamByName("id_devolucao_pedido").SetAsFloat(d->ID_DEVOLUCAO_PEDIDO);
        q->ParamByName("sequencial_pedido").SetAsFloat(d->sequencial_pedido);
        q->ParamByName("codigo_motivo_devolucao").SetAsFloat(motivo);
        q->ParamByName("sequencial_produto").SetAsFloat(itens->FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
        q->ParamByName("tipo_devolucao").SetAsString(tipo_devolucao);
        q->ParamByName("desconto").SetAsFloat(Num(itens->FieldByName("DESCONTO").Value()));
        q->ParamByName("quantidade_devolvida").SetAsFloat(Num(itens->FieldByName("QUANTIDADE").Value()));
        db::TParam& abat = q->ParamByName("sequencial_pedido_abatimento");
        // The type is given before the value because a null carries none of its own, and the
        // statement still has to bind the parameter as a number.
        abat.DataType = db::ftFloat;
        if (sequencial_pedido_abatimento != 0) abat.SetAsFloat(sequencial_pedido_abatimento);
        else abat.Clear();
        q->ExecSQL();
        itens->Next();
    }
}

// ---- instruction, payable and receivable steps ------------------------------------------------

U_DevolucaoMercadoriaAssistente::TInstrucaoDevolucao TF_DevolucaoMercadoriaAssistente::DadosInstrucao() const {
    TF_DevolucaoMercadoria* d = Devolucao();
    U_DevolucaoMercadoriaAssistente::TInstrucaoDevolucao dados;
    dados.SQLTitulos = d->Q_InstrucaoTitulo->SQL().Text();
    // For type "O" the instruction goes to the titles of the other sale, the one being abated. In
    // the remaining cases it goes to the returned order, or to the distribution's order when
    // billing was grouped.
    dados.SequencialPedido = tipo_devolucao == "O" ? sequencial_pedido_abatimento : PedidoAgrupado();
    dados.Empresa = d->Empresa();
    dados.TotalGeral = d->TOTAL_GERAL;
    dados.TotalDesconto = d->TOTAL_DESCONTO;
    dados.TotalDesconto2 = d->TOTAL_DESCONTO_2;
    dados.TotalValorIcmsSt = d->TOTAL_VALOR_ICMS_ST;
    dados.DescontoSobrepreco = d->DESCONTO_SOBREPRECO;
    dados.Composicao = d->COMPOSICAO;
    dados.Agrupado = d->faturamento_agrupado;
    const int k = Tipo();
    // The column names the company's preset instruction for this kind. Kind 0 partial reads
    // CODIGO_INSTRUCAO_PARCIAL, but with the weight-loss box ticked it reads
    // CLASSIFICACAO_SEM_ENVIO, as that test comes first; kind 1 ignores the box. Kinds such as 2
    // and 7 match no test, and the screen then starts without a preset instruction.
    const char* coluna = nullptr;
    if (k == 6 || (k == 0 && QuebraPeso())) coluna = "CLASSIFICACAO_SEM_ENVIO";
    else if ((k == 0 || k == 1) && Extensao() == 0) coluna = "CODIGO_INSTRUCAO_PARCIAL";
    else if (k == 0 || k == 1) coluna = "CODIGO_INSTRUCAO_INTEGRAL";
    else if (k == 3 || k == 4) coluna = "CODIGO_BONIFICACAO";
    else if (k == 8) coluna = "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    if (coluna) {
        db::TQuery* p = d->Q_Parametros;
        if (!p->Active()) p->Open();
        if (!p->IsEmpty()) dados.CodigoInstrucao = p->FieldByName(coluna).Value();
    }
    // The description is looked up only when there is a code. No matching column, no parameters
    // row and an empty column all end here with both fields left blank.
    if (!dados.CodigoInstrucao.IsNullOrEmpty())
        dados.DescricaoInstrucao = rtl::VarToStr(U_KORVA::RetornaCampo(
            "KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", "", dados.CodigoInstrucao));
    return dados;
}

void TF_DevolucaoMercadoriaAssistente::PassoInstrucao() {
    // The data is gathered before the transaction starts, so an error while reading the parameters
    // leaves nothing open.
    const auto dados = DadosInstrucao();
    // In return mode the instructions screen neither commits nor rolls back:
    // its instructions are kept with the step's transaction.
    if (U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo)
        EmTransacaoPropria([&] { U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo(*this, dados); });
}

void TF_DevolucaoMercadoriaAssistente::PassoTituloPagar(int PaginaOrigem) {
    TF_DevolucaoMercadoria* d = Devolucao();
    // Reset on each call, so that an attempt without a title is not mistaken for the success of an
    // earlier one.
    gerou_titulo = 0;
    if (U_DevolucaoMercadoriaAssistente::AbreTituloPagar)
        gerou_titulo = U_DevolucaoMercadoriaAssistente::AbreTituloPagar(
            *this, {d->Empresa(), d->codigo_fornecedor, d->valor_devolucao});
    const bool gerou = gerou_titulo != 0;
    // The link row ties the payable title to the recorded return, so it needs ID_DEVOLUCAO_PEDIDO
    // from the order update. Without a title there is nothing to link and the buttons below remain
    // open for another choice.
    if (gerou)
        Executa({" INSERT INTO /*PRG #5123*/ korva_ven.devolucao_pedido_pagar ",
                 " (id_devolucao_pedido_pagar, id_devolucao_pedido, sequencial_titulo_pagar) ",
                 " VALUES (korva_ven.sq_devolucao_pedido_pagar.nextval, :id_devolucao_pedido, :sequencial_titulo_pagar)"},
                {{"id_devolucao_pedido", rtl::Variant(d->ID_DEVOLUCAO_PEDIDO)},
                 {"sequencial_titulo_pagar", rtl::Variant(gerou_titulo)}});
    if (PaginaOrigem == 0) {
        // btAvancar0Click reads this caption: "Concluir" makes the next click finish, the other
        // text makes it try the payable step again. With a title made, back and cancel on this
        // page are closed as well.
        btAvancar[0]->SetCaption(gerou ? kConcluir : "&Avançar");
        btAvancar[0]->SetEnabled(true);
        for (vcl::TButton* b : {btVoltar[0], btCancelar[0]}) b->SetEnabled(!gerou);
        // A recorded return is never recorded again, title or not.
        btAtualizaPedido->SetEnabled(!gerou && !atualiza_item);
    } else if (PaginaOrigem == 9) {
        btAvancar[9]->SetEnabled(true);
        btVoltar[9]->SetEnabled(!gerou);
        // The title refunds the return: neither a second title nor an
        // abatement on top of it.
        for (vcl::TButton* b : {btTituloPagar9, btInstrucao9}) b->SetEnabled(!gerou);
        // Back from page 9 leads to page 0, so that page's buttons are brought into line too.
        btCancelar[0]->SetEnabled(!gerou);
        btAtualizaPedido->SetEnabled(!gerou && !atualiza_item);
    } else {
        // Page 11 is the remaining origin. The caption changes only when a title exists; without
        // one the clerk can still switch to the instruction or go back to the export.
        if (gerou) btAvancar[11]->SetCaption(kConcluir);
        btAvancar[11]->SetEnabled(true);
        btVoltar[11]->SetEnabled(!gerou);
        btCancelar[11]->SetEnabled(true);
    }
}
