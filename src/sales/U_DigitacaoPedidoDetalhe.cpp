// The order detail's frame: its controls and datasets, the order list's
// objects it works on, the commit hook that saves the observations with the
// order, and the opener the order list calls.
#include "sales/U_DigitacaoPedidoDetalhe.h"

#include <memory>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoCorteProduto.h"
#include "sales/U_DigitacaoPedidoListaCortesProdutos.h"
#include "sales/U_MotivoSintegra.h"
#include "sales/U_Solicita_Alteracao_Limite_Credito.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Filled when DetalheLista creates the screen and null again once that object is gone. The cut
// dialog and GravaObservacoesPedido reach the open screen through this pointer, so the code counts
// on one detail at a time.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace U_DigitacaoPedidoDetalhe {
double vIndiceMoedaPedido = 0;
// The dialogs the screen can open are held in variables that start with the real routines. Another
// routine with the same signature can be put in their place without touching the code that calls
// them, but none may be left empty.
TMotivoSintegra MotivoSintegra = U_MotivoSintegra::PedeMotivo;
TDialogoPedido ListaCortesProdutos = U_DigitacaoPedidoListaCortesProdutos::MostraLista;
TDialogoPedido CortarProdutoPedido = U_DigitacaoPedidoCorteProduto::CortaItem;
TDialogoPedido SolicitaCredito = U_Solicita_Alteracao_Limite_Credito::SolicitaCredito;
// This form has no opener with the hook's signature, so the lambda does that work. The order's key
// must be handed over before ShowModal, which returns only when the form closes; it is read from
// the current header row, so MainTable has to be open.
TDialogoPedido HistoricoTransacaoPagamento = [](TF_DigitacaoPedidoDetalhe& Owner) {
    rtl::TFreeOnExit<TF_HistoricoTransacaoPagamento> historico(
        vcl::CreateForm<TF_HistoricoTransacaoPagamento>(&Owner, F_HistoricoTransacaoPagamento));
    historico->SetSequencialPedido(Owner.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    historico->ShowModal();
};
// The price-release hooks are filled by the _LiberacaoPreco topic.
}  // namespace U_DigitacaoPedidoDetalhe

namespace pedido_detalhe {

// "Pendente", also the status background when the screen is created.
constexpr vcl::TColor kCorPendente = vcl::TColor(30 | (144 << 8) | (255 << 16));

// Builds a query on the "Data_Base" connection without opening it, one SQL line per element. An
// empty list gives a query with no statement: it exists so that sources and events can be attached
// now, and it must receive its text before it is opened. The owner frees it.
db::TQuery* NovaConsulta(rtl::TComponent* owner, const char* name, std::initializer_list<const char*> linhas) {
    db::TQuery* q = Make<db::TQuery>(owner, name);
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// The source only refers to `ds`. Both belong to the form, which is why they can be created side
// by side and need no release of their own.
db::TDataSource* Fonte(rtl::TComponent* owner, const char* name, db::TDataSet* ds) {
    auto* s = Make<db::TDataSource>(owner, name).Get();
    s->SetDataSet(ds);
    return s;
}

// The component name stays empty because these labels are not looked up later. Two components of
// one owner may not share a name, but any number may have none.
vcl::TLabel* Rotulo(rtl::TComponent* owner, vcl::TWinControl* parent, const char* caption, int left, int top) {
    return Make<vcl::TLabel>(owner, parent, "").Caption(caption).Pos(left, top);
}

// `ds` may be null, which is what the callers pass when the screen has no order list: the control
// is then created but tied to no data. Only the width varies; the height is fixed at 21 so that
// rows of edits and lookup buttons line up.
vcl::TDBEdit* Edit(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, db::TDataSource* ds,
                   const char* field, int left, int top, int width) {
    auto* e = Make<vcl::TDBEdit>(owner, parent, name).Bounds(left, top, width, 21).Get();
    e->SetDataSource(ds);
    e->SetDataField(field);
    return e;
}

vcl::TDBText* Texto(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, db::TDataSource* ds,
                    const char* field, int left, int top, int width) {
    auto* t = Make<vcl::TDBText>(owner, parent, name).Bounds(left, top, width, 17).Get();
    t->SetDataSource(ds);
    t->SetDataField(field);
    return t;
}

// Makes the small "..." button that goes beside a code field. It does nothing until an OnClick is
// bound to it; for the section, team, port, remittance client and returned note this happens in
// the form's constructor.
vcl::TSpeedButton* Lupa(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top,
                        const char* hint = "") {
    return Make<vcl::TSpeedButton>(owner, parent, name).Caption("...").Hint(hint).Bounds(left, top, 23, 21);
}

// The memo fills its whole parent, so each one needs a group box of its own.
vcl::TDBMemo* Memo(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, db::TDataSource* ds,
                   const char* field) {
    auto* m = Make<vcl::TDBMemo>(owner, parent, name).Align(vcl::alClient).Get();
    m->SetDataSource(ds);
    m->SetDataField(field);
    return m;
}

// The column is tied to its data by field name, and the footers find it again with
// GetColumnByFieldName, so a wrong field name breaks both the cells and the total. `name` may be
// empty for columns no code refers to. Editing is switched off here for every column built this
// way.
vcl::TcxGridDBColumn* Coluna(rtl::TComponent* owner, vcl::TcxGridDBTableView* view, const char* name,
                             const char* caption, const char* field, int width = 80) {
    auto* c = Make<vcl::TcxGridDBColumn>(owner, view, name).Get();
    c->Caption = caption;
    c->Width = width;
    c->DataBinding.FieldName = field;
    c->Options.Editing = false;
    return c;
}

// The order list's opener: the detail created for one action, owned by the
// list, released when the list lets it go.
class DetalheLista : public U_DigitacaoPedido::TDetalhe {
public:
    // CreateForm hands the new form back through the global, so the pointer is copied from there.
    // The copy is what the later calls use; they would keep working on this screen even if the
    // global changed.
    explicit DetalheLista(TF_DigitacaoPedido& lista) {
        vcl::CreateForm<TF_DigitacaoPedidoDetalhe>(&lista, F_DigitacaoPedidoDetalhe);
        form_ = F_DigitacaoPedidoDetalhe;
        form_->realiza_consulta = 1;
        form_->btnHabilitaPedido->SetEnabled(false);
    }
    // Destroying the opener is what releases the screen. The global ends up null after it, so code
    // that tests it, as GravaObservacoesPedido does, sees that no detail is open instead of
    // following a dead pointer.
    ~DetalheLista() override {
        if (form_) form_->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
    }
    void NovoRegistro(db::TQuery* MainTable) override { form_->NovoRegistro(MainTable); }
    void AlteraRegistro(db::TQuery* MainTable) override { form_->AlteraRegistro(MainTable); }
    // Both settings are needed: a disabled edit takes no focus at all, and an enabled one that is
    // still read-only takes the focus but no typing.
    void HabilitaAgente() override {
        form_->DBEdit1->SetEnabled(true);
        form_->DBEdit1->ReadOnly = false;
    }

private:
    TF_DigitacaoPedidoDetalhe* form_ = nullptr;
};

}  // namespace pedido_detalhe

using namespace pedido_detalhe;

namespace U_DigitacaoPedidoDetalhe {
// The returned pointer owns the screen: the list must hold it for as long as the detail is in use,
// and letting it go frees the form. The list is also the form's component owner, which would free
// it if the list itself were destroyed first.
std::unique_ptr<U_DigitacaoPedido::TDetalhe> CriaDetalhe(TF_DigitacaoPedido& Owner) {
    return std::make_unique<DetalheLista>(Owner);
}
}  // namespace U_DigitacaoPedidoDetalhe

// Builds the whole screen in code, in an order the steps depend on: first the order list, whose
// sources the controls bind to, then the datasets, then the controls, and last the event handlers.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoDetalhe");
    // The owner is normally the order list itself. With any other owner the global list is taken,
    // and that may be null too: the Cria routines then bind their controls to nothing, while
    // Lista() throws as soon as the list is really needed.
    lista_ = dynamic_cast<TF_DigitacaoPedido*>(AOwner);
    if (!lista_) lista_ = F_DigitacaoPedido;
    SetCaption("Detalhe Pedido");
    ClientWidth = 1000;
    ClientHeight = 680;
    ClearOnFree(F_DigitacaoPedidoDetalhe);

    B_FecharPedido = Make<TSpeedButton>(this, ToolBar1, "B_FecharPedido")
                         .Caption("&Fechar").Hint("Fechar Pedido").ShowHint(true).Size(65, 26);

    // CriaDataSets comes first because the controls are tied to its data sources as they are made.
    // CriaCabecalho must precede CriaSituacaoCliente, which puts its boxes on the header panel,
    // and CriaDistribuicao needs the distribution queries to exist because it gives them their
    // statements.
    CriaDataSets();
    CriaCabecalho();
    CriaSituacaoCliente();
    CriaObservacoes();
    CriaAbas();
    CriaCreditoFechamento();
    CriaDistribuicao();
    // Typing starts at the client code, both when the form first gets the focus and wherever the
    // base class goes back to the first field.
    FirstTabField = DBEdit4;
    SetActiveControl(DBEdit4);

    // These handlers are bound only after every Cria routine has run, so nothing set while
    // building, such as the active page, can call one of them on a half-built screen.
    OnCreate = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::FormCreate);
    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::FormShow);
    OnActivate = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::FormActivate);
    OnCloseQuery = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::FormCloseQuery);
    OnClose = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::FormClose);
    OnDestroy = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::FormDestroy);
    // B_Novo, B_Grava and B_Sair come from the base form. A button has a single OnClick, so this
    // replaces any handler the base constructor gave it; base behaviour that is still wanted has
    // to be called from the new handler.
    B_Novo->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_SairClick);
    PageControl1->OnChange = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);
    btnHabilitaPedido->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick);
    CheckBox1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::CheckBox1Click);
    DedureDBDateTimeEdit1->OnEnter = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DedureDBDateTimeEdit1Enter);
    DedureDBDateTimeEdit1->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DedureDBDateTimeEdit1Exit);
    DedureDBDateTimeEdit1->OnChange = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DedureDBDateTimeEdit1PropertiesChange);
    check_enderecoprincipal->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick);
    check_outro->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::check_outroClick);
    // CloseUp covers a delivery place picked from the open list, Exit one changed with the
    // keyboard without opening it. With only one of them bound, the other way of choosing would go
    // unnoticed.
    DBLookupComboBox2->OnCloseUp = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp);
    DBLookupComboBox2->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit);
    B_Local_Entrega->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick);
    // Five code fields follow one pattern from here on: section, sales team, port, remittance
    // client and returned note. Each has its lookup button's click, the edit's exit and its key
    // down, so a new field of this kind needs all three.
    b_secao->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::b_secaoClick);
    DBEdit9->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit9Exit);
    DBEdit9->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown);
    b_EquipeVenda->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick);
    dbEquipeVenda->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit);
    dbEquipeVenda->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown);
    b_porto->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::b_portoClick);
    DBEdit14->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit14Exit);
    DBEdit14->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit14KeyDown);
    SpeedButton4->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::SpeedButton4Click);
    DBEdit15->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit15Exit);
    DBEdit15->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit15KeyDown);
    b_nota_dev->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::b_nota_devClick);
    DBNotaDevolucao->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit);
    DBNotaDevolucao->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoKeyDown);
    DBEdit4->OnEnter = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Enter);
    btnAtualizaLimiteCredito->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick);
    btnSituacaoPagamento->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick);
    B_SolicitaCredito->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick);
    dblkModalidadeFrete->OnCloseUp = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp);
    chkCobrarFrete->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange);
    // The side button and the popup item run the same handler, here for the cut list and below for
    // cutting and altering an item, so a rule placed in the handler holds for both ways in.
    btnListaCortesProdutos->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
    ListadeCortesdeProdutos1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
    btnCortarProdutoPedido->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
    CortarProduto1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
    btnLiberarPrecoVenda->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
    Modifica2->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
    // These fire on every opening of the dataset, whoever opens it. BeforeOpen is the last point
    // at which parameters can still be set for that opening; AfterOpen is the first at which the
    // new row can be read.
    Q_Cliente->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen);
    Q_Categoria->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen);
    Q_Item_Pedido->BeforeOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen);
    Q_HistoricoReentrega->BeforeOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen);
    Q_ItemComissao->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen);
    LigaEventosCliente();
    LigaEventosItens();
}

// Callers can use the result without a null test. The routines that build controls read lista_
// directly instead, because they accept a screen without a list.
TF_DigitacaoPedido* TF_DigitacaoPedidoDetalhe::Lista() const {
    // The header row, its observations and the company's switches belong to
    // the order list the screen was created on.
    if (!lista_) throw rtl::Exception("Detalhe Pedido sem a lista de pedidos");
    return lista_;
}

// The company chosen in the list has priority; the order's own company is used only when that
// query is closed or has no row. Because it goes through Lista(), the call throws on a screen
// without a list, even though MainTable could have answered.
rtl::Variant TF_DigitacaoPedidoDetalhe::EmpresaLista() const {
    db::TDataSet* empresa = Lista()->Q_Empresa;
    return empresa->Active() && !empresa->IsEmpty() ? empresa->FieldByName("CODIGO_EMPRESA").Value()
                                                    : MainTable->FieldByName("CODIGO_EMPRESA").Value();
}

void TF_DigitacaoPedidoDetalhe::CriaDataSets() {
    // The items' statements and write objects are set by the items topic
    // (CriaConsultasItens).
    Q_Item_Pedido = NovaConsulta(this, "Q_Item_Pedido", {});
    // With cached updates a Post on an item stays in memory until the updates are applied, and
    // UpdQ_Item_Pedido then supplies the statements that write it. Until that happens, other
    // queries on ITEM_PEDIDO, such as Q_Peso, do not see the change.
    Q_Item_Pedido->SetCachedUpdates(true);
    UpdQ_Item_Pedido = Make<db::TUpdateSQL>(this, "UpdQ_Item_Pedido");
    Q_Item_Pedido->SetUpdateObject(UpdQ_Item_Pedido);
    DSQ_Item_Pedido = Fonte(this, "DSQ_Item_Pedido", Q_Item_Pedido);
    Q_UpdateItemPedido = NovaConsulta(this, "Q_UpdateItemPedido", {});

    // Adds up the order's weight item by item. Cancelled items count as zero, and for type 'P' the
    // quantity is already the weight. Otherwise the quantity is multiplied by the net weight, and
    // unless the unit is KG also divided by the package size: 10 units of weight 12 in packages of
    // 6 give 20. A package size of null or 0 divides by 1, giving 120. An item whose product has
    // no net weight adds nothing, and an order without items gives 0, not null.
    Q_Peso = NovaConsulta(this, "Q_Peso", {
        "SELECT /*PRG#270*/ NVL(SUM(CASE WHEN I.ROTULO = 'CANCELADO' THEN 0",
        "                               WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE",
        "                               WHEN NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'",
        "                               THEN I.QUANTIDADE * P.PESO_LIQUIDO",
        "                               ELSE I.QUANTIDADE * P.PESO_LIQUIDO",
        "                                    / DECODE(NVL(P.QUANTIDADE_EMBALAGEM, 0), 0, 1, P.QUANTIDADE_EMBALAGEM)",
        "                          END), 0) PESO_BRUTO",
        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    });
    DSQ_Peso = Fonte(this, "DSQ_Peso", Q_Peso);

    // Starts from the entity and joins the client with an outer join. No row therefore means that
    // the entity code does not exist, while a row with a null CODIGO_CLIENTE means that the entity
    // exists but is not a client; the two cases have to be told apart. TEM_SECAO is a count, so it
    // is 0 for a client without sections and never null.
    Q_Cliente = NovaConsulta(this, "Q_Cliente", {
        "SELECT /*PRG#270*/ E.ID_ENTIDADE, C.CGC_MATRIZ, C.TIPO_LIMITE_PEDIDO, C.CODIGO_CLIENTE, C.UF,",
        "       KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :CODIGO_EMPRESA) NOME,",
        "       C.EXIGE_INF_PEDIDO_COMPRA_XML,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE S",
        "         WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO,",
        "       NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ",
        "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE C",
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
        "   AND C.ID_ENTIDADE(+) = E.ID_ENTIDADE",
    });
    Q_Entidade = NovaConsulta(this, "Q_Entidade", {
        "SELECT /*PRG#270*/ ID_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
    });
    // The switches come as stored, without NVL, so a reader has to decide what a null one means.
    Q_Categoria = NovaConsulta(this, "Q_Categoria", {
        "SELECT /*PRG#270*/ C.BLOQUEIO_POR_LIMITE, C.NECESSITA_APROVACAO, C.SUB_OPERACAO, C.GERAR_NOTA_REMESSA,",
        "       C.INFORMAR_QTDE_AUX_MOV_ESTOQUE, C.UTILIZA_COTA_ESTOQUE, C.PERMITE_DISTRIBUIR_PEDIDO,",
        "       C.UTILIZA_NUMERACAO_NF_RESERVADA, C.FATURAMENTO_PRODUTO_FALTA, C.CALCULO_FATURAMENTO",
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO C",
        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
    });
    // The credit figures and their two statements come with the credit
    // topic, which also opens them.
    Q_Credito_Cliente = NovaConsulta(this, "Q_Credito_Cliente", {});
    // The source is created although the query still has no statement, because the balance texts
    // and the update note in CriaSituacaoCliente are tied to it.
    DsQ_Credito_Cliente = Fonte(this, "DsQ_Credito_Cliente", Q_Credito_Cliente);
    Q_CreditoCliente = NovaConsulta(this, "Q_CreditoCliente", {});
    Q_CreditoClienteRPL = NovaConsulta(this, "Q_CreditoClienteRPL", {});

    // Returns the client's address together with its delivery places. :SEQUENCIAL_LOCAL_ENTREGA
    // set to 0 lists them all and another value just that one; a null matches nothing. A client
    // without places still gets one row when 0 is passed, because the outer join's missing key is
    // read as 0, but none when a place is named. :LOCAL_ENTREGA set to 0 blanks the place's
    // address columns and leaves the client's. Each label, such as 'Bairro: ', is added only when
    // there is a value behind it.
    Q_LocalEntrega = NovaConsulta(this, "Q_LocalEntrega", {
        "SELECT /*PRG#270*/",
        "       DECODE(CL.ENDERECO, NULL, '', 'Endereço: ' || CL.ENDERECO || ' ' || CL.NUMERO) ENDERECO_CLIENTE,",
        "       DECODE(CL.BAIRRO, NULL, '', 'Bairro: ' || CL.BAIRRO) BAIRRO_CLIENTE,",
        "       DECODE(CL.CIDADE, NULL, '', 'Cidade: ' || CL.CIDADE) CIDADE_CLIENTE,",
        "       DECODE(CL.CEP, NULL, '', 'Cep: ' || CL.CEP) CEP_CLIENTE,",
        "       DECODE(CL.UF, NULL, '', 'UF: ' || CL.UF) UF_CLIENTE,",
        "       L.SEQUENCIAL_LOCAL_ENTREGA,",
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.ENDERECO, NULL, '', 'Endereço: ' || L.ENDERECO || ' ' || L.NUMERO))",
        "         ENDERECO_LOCAL_ENTREGA,",
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.BAIRRO, NULL, '', 'Bairro: ' || L.BAIRRO)) BAIRRO_LOCAL_ENTREGA,",
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.CIDADE, NULL, '', 'Cidade: ' || L.CIDADE)) CIDADE_LOCAL_ENTREGA,",
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.CEP, NULL, '', 'Cep: ' || L.CEP)) CEP_LOCAL_ENTREGA,",
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.UF, NULL, '', 'UF: ' || L.UF)) UF_LOCAL_ENTREGA,",
        "       KORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(:CODIGO_CLIENTE, :SEQUENCIAL_LOCAL_ENTREGA)",
        "         DESCRICAO_LOCAL_ENTREGA",
        "  FROM KORVA_FIN.CLIENTE CL, KORVA_FIN.LOCAL_ENTREGA L",
        " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND L.CODIGO_CLIENTE(+) = CL.CODIGO_CLIENTE",
        "   AND NVL(L.SEQUENCIAL_LOCAL_ENTREGA,0) = DECODE(:SEQUENCIAL_LOCAL_ENTREGA,0,NVL(L.SEQUENCIAL_LOCAL_ENTREGA,0),"
        ":SEQUENCIAL_LOCAL_ENTREGA)",
        " ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA",
    });
    DS_LocalEntrega = Fonte(this, "DS_LocalEntrega", Q_LocalEntrega);

    // The store-chain distribution's statements are set by CriaDistribuicao.
    Q_ItemDistribuicaoRede = NovaConsulta(this, "Q_ItemDistribuicaoRede", {});
    // Works like the items: changes to the distribution stay in memory until they are applied
    // through UPD_ItemDistribuicaoRede.
    Q_ItemDistribuicaoRede->SetCachedUpdates(true);
    UPD_ItemDistribuicaoRede = Make<db::TUpdateSQL>(this, "UPD_ItemDistribuicaoRede");
    Q_ItemDistribuicaoRede->SetUpdateObject(UPD_ItemDistribuicaoRede);
    DS_ItemDistribuicaoRede = Fonte(this, "DS_ItemDistribuicaoRede", Q_ItemDistribuicaoRede);
    Q_Entregas = NovaConsulta(this, "Q_Entregas", {});

    // A user without a credit permission row gets no row: no request button.
    Q_ValidaBotaoSolicitaCredito = NovaConsulta(this, "Q_ValidaBotaoSolicitaCredito", {
        "SELECT /*PRG#270*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,",
        "       NVL(PAC.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO",
        "  FROM KORVA_VEN.PARAMETROS P, KORVA_VEN.PERMISSAO_ANALISE_CREDITO PAC",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND PAC.USUARIO = USER",
    });
    // Returns a row only for a client whose FORMA_ANALISE_CREDITO is 2; for any other client the
    // dataset is empty and so is the image bound to it.
    Q_LogoAnaliseCredito = NovaConsulta(this, "Q_LogoAnaliseCredito", {
        "SELECT /*PRG#270*/ T.ID_TIPO_ANALISE_CREDITO, T.SUPPLIER_LOGOTIPO",
        "  FROM KORVA_FIN.TIPO_ANALISE_CREDITO T, KORVA_FIN.CLIENTE C",
        " WHERE T.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO",
        "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND C.FORMA_ANALISE_CREDITO = 2",
    });
    DsLogoAnaliseCredito = Fonte(this, "DsLogoAnaliseCredito", Q_LogoAnaliseCredito);
    // The first half gives the client's own freight modality with PADRAO 1 and the client's charge
    // switch; the second gives all the others, with PADRAO 1 just for the company's default. NOT
    // EXISTS keeps the client's modality out of the second half, so UNION ALL yields no duplicate.
    // Both a client's and a company's row can carry PADRAO 1, and those are then ordered by code.
    // Modalities 3 and 4 need a version that starts with '4' or higher: '4.00' lists them, '3.10'
    // and null do not.
    Q_ModalidadePadrao = NovaConsulta(this, "Q_ModalidadePadrao", {
        "SELECT /*PRG#270*/ X.* FROM (",
        "SELECT M.CODIGO_MODALIDADE_FRETE, SUBSTR(M.CODIGO_MODALIDADE_FRETE||' - '||M.DESCRICAO,1,120) DESC_MODALIDADE,",
        "       1 PADRAO, NVL(C.COBRAR_FRETE_VENDA, 0) COBRAR_FRETE_VENDA",
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M, KORVA_FIN.CLIENTE C, KORVA_VEN.PARAMETROS P",
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE",
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND (SUBSTR(NVL(P.VERSAO_XML_NFE, '0'), 1, 1) >= '4' OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4))",
        "UNION ALL",
        "SELECT M.CODIGO_MODALIDADE_FRETE, SUBSTR(M.CODIGO_MODALIDADE_FRETE||' - '||M.DESCRICAO,1,120) DESC_MODALIDADE,",
        "       DECODE(M.CODIGO_MODALIDADE_FRETE, P.FRETE_PADRAO, 1, 0) PADRAO, 0 COBRAR_FRETE_VENDA",
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M, KORVA_VEN.PARAMETROS P",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND (SUBSTR(NVL(P.VERSAO_XML_NFE, '0'), 1, 1) >= '4' OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4))",
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE C",
        "                    WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "                      AND C.CODIGO_MODALIDADE_FRETE = M.CODIGO_MODALIDADE_FRETE)",
        ") X",
        " ORDER BY PADRAO  DESC , CODIGO_MODALIDADE_FRETE",
    });
    DS_ModalidadePadrao = Fonte(this, "DS_ModalidadePadrao", Q_ModalidadePadrao);
    // Both joins are inner: a bulletin shows up only if it has a reason and at least one delivery
    // control row, and once for each such row. The newest delivery comes first.
    Q_HistoricoReentrega = NovaConsulta(this, "Q_HistoricoReentrega", {
        "SELECT /*PRG#270*/ CPE.SEQUENCIAL_ROMANEIO_REENTREGA ROMANEIO, B.ID_BOLETIM_OCORRENCIA_DEV BOLETIM,",
        "       M.CODIGO_MOTIVO_DEVOLUCAO_VENDA || ' - ' || M.DESCRICAO MOTIVO_OCORRENCIA, B.OBSERVACAO, CPE.USUARIO, CPE.DATA",
        "  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M,",
        "       KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE",
        " WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND B.OPERACAO = 'R'",
        "   AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA",
        "   AND CPE.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
        " ORDER BY CPE.DATA DESC",
    });
    DS_HistoricoReentrega = Fonte(this, "DS_HistoricoReentrega", Q_HistoricoReentrega);
    // The analytic SUM puts the same total on each row without grouping them. Kind 'C' adds and
    // everything else subtracts: a 'C' of 100 and another kind of 30 give 70 on both rows.
    // VALOR_COMISSAO itself stays unsigned by this rule, so summing that column would give 130.
    Q_ItemComissao = NovaConsulta(this, "Q_ItemComissao", {
        "SELECT /*PRG#270*/ CCA.DATA_CRIACAO, CCA.DATA DATA_LIBERACAO, EC.NOME, EC.OPERACAO, CCA.DOCUMENTO,",
        "       CCA.SEQUENCIAL_TITULO_LIBERACAO, CCA.VALOR_BASE, CCA.ALIQUOTA_COMISSAO, CCA.VALOR VALOR_COMISSAO,",
        "       sum(decode(ec.operacao,'C',cca.valor,cca.valor * -1)) over() valor_comissao_total",
        "  FROM KORVA_FIN.CONTA_CORRENTE_AGENTE CCA, KORVA_FIN.ESPECIE_COMISSAO EC",
        " WHERE EC.SEQUENCIAL_ESPECIE_COMISSAO = CCA.SEQUENCIAL_ESPECIE_COMISSAO",
        "   AND CCA.SEQUENCIAL_PEDIDO = :sequencial_pedido",
        " ORDER BY CCA.DATA_CRIACAO",
    });
    DS_ItemComissao = Fonte(this, "DS_ItemComissao", Q_ItemComissao);
    // Removes the order's items only; the header row is not touched. The block commits by itself,
    // so whatever else the session has pending is committed with it and a later rollback cannot
    // bring the items back.
    Q_ExcluirPedido = NovaConsulta(this, "Q_ExcluirPedido", {
        "BEGIN", "  DELETE KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;", "  COMMIT;", "END;",
    });
    prcAtualizaHistCreditoCliente = Make<db::TStoredProc>(this, "prcAtualizaHistCreditoCliente");
    prcAtualizaHistCreditoCliente->DatabaseName = "Data_Base";
    prcAtualizaHistCreditoCliente->StoredProcName = "KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE";
    // Cuts the value to four decimals in the database without rounding: 1.23459 becomes 1.2345.
    Q_Valor = NovaConsulta(this, "Q_Valor", {"select /*PRG#270*/ trunc(:valor,4) valor from dual"});
    Q_BuscaSituacao = NovaConsulta(this, "Q_BuscaSituacao", {});  // statement: _Situacao
    Q_Pedidos_Dia = NovaConsulta(this, "Q_Pedidos_Dia", {});      // statement: _Credito
    // A release may be general (no item) or tied to one item. The ordering puts the tied one
    // first, because a null item is sorted as 999999999999, so a reader that takes the first row
    // gets the most specific release. Releases tied to other items are left out.
    Q_LiberacaoPreco = NovaConsulta(this, "Q_LiberacaoPreco", {
        "SELECT /*PRG#270*/ L.ID_LIBERACAO_PRECO",
        "  FROM KORVA_VEN.LIBERACAO_PRECO L",
        " WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
        "   AND L.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO",
        "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
        "   AND L.DATA_VENCIMENTO = :DATA_VENCIMENTO",
        // No minimum quantity is stored as null or 0 alike, and an order
        // without an expected quantity has none: a plain equality would never
        // find such a release again and every press would start another.
        "   AND NVL(L.PESO_MINIMO_LIBERACAO, 0) = NVL(:QUANTIDADE, 0)",
        "   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)",
        " ORDER BY NVL(L.SEQUENCIAL_ITEM_PEDIDO, 999999999999) ASC",
    });
    // The items' and the price rules' queries; their topics give them their
    // statements.
    Q_PercentualAgente = NovaConsulta(this, "Q_PercentualAgente", {});
    Q_TipoComissao = NovaConsulta(this, "Q_TipoComissao", {});
    Q_VerificaExpedicao = NovaConsulta(this, "Q_VerificaExpedicao", {});
    Q_CALCULA_FATOR = NovaConsulta(this, "Q_CALCULA_FATOR", {});
    Q_PPL_TABELA_PRECO = NovaConsulta(this, "Q_PPL_TABELA_PRECO", {});
    Q_CondicaoDesconto = NovaConsulta(this, "Q_CondicaoDesconto", {});
    // Description and number are selected twice, once under quoted captions fit for showing to the
    // user and once under plain names that code can read with FieldByName. The inner join limits
    // the list to tables linked to the client, so a client with none gets no rows.
    Q_VerificaTabelaPrecoCliente = NovaConsulta(this, "Q_VerificaTabelaPrecoCliente", {
        "SELECT /*PRG#270*/ T.descricao \"Descrição\", T.numero_tabela \"Número\", T.descricao,",
        "       T.sequencial_tabela_preco, T.numero_tabela, T.variacao_unidade_vendida, T.tipo_qtde_negociada",
        "  FROM KORVA_VEN.tabela_preco T, KORVA_FIN.cliente_tabela_preco C",
        " WHERE C.sequencial_tabela_preco = T.sequencial_tabela_preco",
        "   AND C.codigo_cliente = :codigo_cliente",
        " ORDER BY T.numero_tabela",
    });
    Q_EspecieCobranca = NovaConsulta(this, "Q_EspecieCobranca", {});
    Q_LocalizaColuna = NovaConsulta(this, "Q_LocalizaColuna", {});
    Q_boletim_ocorrencia_dev_item = NovaConsulta(this, "Q_boletim_ocorrencia_dev_item", {});
    Q_Composicao = NovaConsulta(this, "Q_Composicao", {});
    Q_IncluirItemRefaturamento = NovaConsulta(this, "Q_IncluirItemRefaturamento", {});
    UpdQ_Item_Refaturado = Make<db::TUpdateSQL>(this, "UpdQ_Item_Refaturado");
    spQuantidadeRefaturar = Make<db::TStoredProc>(this, "spQuantidadeRefaturar");
    spQuantidadeRefaturar->DatabaseName = "Data_Base";
    spQuantidadeRefaturar->StoredProcName = "KORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO";
    // Last, because it fills in the statements of item queries created above; calling it earlier
    // would reach pointers that are not set yet.
    CriaConsultasItens();
}

// Stacks the header as panels aligned to the top, in the order they are created. Their heights, 30
// + 40 + 46 + 46 + 46 + 122, add up to the 330 of the panel that holds them, so a new or taller
// row needs that figure raised too or the last one is cut off.
void TF_DigitacaoPedidoDetalhe::CriaCabecalho() {
    using namespace vcl;
    // The order's header row lives in the order list's table, not in a copy: what is typed here
    // changes the row the list is on.
    db::TDataSource* ds = lista_ ? lista_->DS_MainTable : nullptr;
    // The company's name is read from the list's company query, a separate source from the order
    // row.
    db::TDataSource* empresa = lista_ ? lista_->DsQ_Empresa : nullptr;
    Panel_Abaixo_DbEdits = Make<TPanel>(this, this, "Panel_Abaixo_DbEdits").Align(alTop).Height(330);
    Panel_Abaixo_DbEdits->BevelOuter = bvNone;

    Panel7 = Make<TPanel>(this, Panel_Abaixo_DbEdits, "Panel7").Align(alTop).Height(30);
    Rotulo(this, Panel7, "Pedido", 8, 8);
    DBTextNumeroPedido = Texto(this, Panel7, "DBTextNumeroPedido", ds, "NUMERO_PEDIDO", 60, 8, 100);
    txtSituacaoPedido = Texto(this, Panel7, "txtSituacaoPedido", ds, "SITUACAO_PED", 180, 4, 160);
    txtSituacaoPedido->Color = kCorPendente;
    txtSituacaoPedido->Alignment = taCenter;

    Panel_Agente_Cliente = Make<TPanel>(this, Panel_Abaixo_DbEdits, "Panel_Agente_Cliente").Align(alTop).Height(40);
    Rotulo(this, Panel_Agente_Cliente, "Empresa", 8, 2);
    DBTextEmpresa = Texto(this, Panel_Agente_Cliente, "DBTextEmpresa", empresa, "RAZAO_SOCIAL", 8, 18, 300);
    Rotulo(this, Panel_Agente_Cliente, "Data", 320, 2);
    DBTextData = Texto(this, Panel_Agente_Cliente, "DBTextData", ds, "DATA_EMISSAO", 320, 18, 90);
    Rotulo(this, Panel_Agente_Cliente, "Região de Venda", 420, 2);
    DBTextRegiaoVenda = Texto(this, Panel_Agente_Cliente, "DBTextRegiaoVenda", ds, "REGIAO_VENDA", 420, 18, 180);
    Rotulo(this, Panel_Agente_Cliente, "Criação", 610, 2);
    DBTextCriacao = Texto(this, Panel_Agente_Cliente, "DBTextCriacao", ds, "CRIACAO", 610, 18, 150);

    Panel_AgenteCliente = Make<TPanel>(this, Panel_Abaixo_DbEdits, "Panel_AgenteCliente").Align(alTop).Height(46);
    Rotulo(this, Panel_AgenteCliente, "Cliente", 8, 2);
    // What is typed is the entity's code, the kind Q_Cliente and Q_Entidade search by, and not
    // CODIGO_CLIENTE. The name beside it is a field of the same header row, and so are the
    // descriptions beside the agent, team and section codes.
    DBEdit4 = Edit(this, Panel_AgenteCliente, "DBEdit4", ds, "CODIGO_ENTIDADE_CLIENTE", 8, 18, 80);
    B_Cliente = Lupa(this, Panel_AgenteCliente, "B_Cliente", 90, 18);
    DBTextNomeCliente = Texto(this, Panel_AgenteCliente, "DBTextNomeCliente", ds, "NOME_CLIENTE", 118, 20, 250);
    Rotulo(this, Panel_AgenteCliente, "Agente", 380, 2);
    // HabilitaAgente of the list's opener unlocks this edit.
    DBEdit1 = Edit(this, Panel_AgenteCliente, "DBEdit1", ds, "CODIGO_ENTIDADE_REPRESENTANTE", 380, 18, 80);
    b_representante = Lupa(this, Panel_AgenteCliente, "b_representante", 462, 18);
    DBTextNomeRepresentante =
        Texto(this, Panel_AgenteCliente, "DBTextNomeRepresentante", ds, "NOME_FANTASIA_REPRESENTANTE", 490, 20, 250);

    Panel_EquipeVenda = Make<TPanel>(this, Panel_Abaixo_DbEdits, "Panel_EquipeVenda").Align(alTop).Height(46);
    Rotulo(this, Panel_EquipeVenda, "Equipe de Venda", 8, 2);
    dbEquipeVenda = Edit(this, Panel_EquipeVenda, "dbEquipeVenda", ds, "CODIGO_EQUIPE_VENDA", 8, 18, 80);
    b_EquipeVenda = Lupa(this, Panel_EquipeVenda, "b_EquipeVenda", 90, 18);
    DBTextEquipeVenda = Texto(this, Panel_EquipeVenda, "DBTextEquipeVenda", ds, "DESCRICAO_EQUIPE_VENDA", 118, 20, 250);

    Panel_Secao = Make<TPanel>(this, Panel_Abaixo_DbEdits, "Panel_Secao").Align(alTop).Height(46);
    Rotulo(this, Panel_Secao, "Seção", 8, 2);
    DBEdit9 = Edit(this, Panel_Secao, "DBEdit9", ds, "ID_SECAO_COMERCIAL", 8, 18, 80);
    b_secao = Lupa(this, Panel_Secao, "b_secao", 90, 18);
    DBTextSecao = Texto(this, Panel_Secao, "DBTextSecao", ds, "DESCRICAO_SECAO_COMERCIAL", 118, 20, 250);

    // Holds three rows of its own, 46 + 46 + 30, which is where its height of 122 comes from.
    Panel_Categoria_Tabela_Condi_Esp =
        Make<TPanel>(this, Panel_Abaixo_DbEdits, "Panel_Categoria_Tabela_Condi_Esp").Align(alTop).Height(122);
    Panel4 = Make<TPanel>(this, Panel_Categoria_Tabela_Condi_Esp, "Panel4").Align(alTop).Height(46);
    Rotulo(this, Panel4, "Categoria", 8, 2);
    DBEdit3 = Edit(this, Panel4, "DBEdit3", ds, "SEQUENCIAL_CATEGORIA_PEDIDO", 8, 18, 60);
    B_Categoria = Lupa(this, Panel4, "B_Categoria", 70, 18);
    Rotulo(this, Panel4, "Tabela Preço", 200, 2);
    DBEdit5 = Edit(this, Panel4, "DBEdit5", ds, "NUMERO_TABELA", 200, 18, 60);
    B_TabelaPreco = Lupa(this, Panel4, "B_TabelaPreco", 262, 18);
    Rotulo(this, Panel4, "Condição Pagamento", 400, 2);
    DBEdit6 = Edit(this, Panel4, "DBEdit6", ds, "CODIGO_CONDICAO_PAGAMENTO", 400, 18, 60);
    B_CondicaoPagamento = Lupa(this, Panel4, "B_CondicaoPagamento", 462, 18);
    Rotulo(this, Panel4, "Espécie Cobrança", 600, 2);
    DBEdit11 = Edit(this, Panel4, "DBEdit11", ds, "ID_ESPECIE_COBRANCA", 600, 18, 60);
    B_EspeciePagamento = Lupa(this, Panel4, "B_EspeciePagamento", 662, 18);
    pnlNotaDevolucao = Make<TPanel>(this, Panel_Categoria_Tabela_Condi_Esp, "pnlNotaDevolucao").Align(alTop).Height(46);
    Rotulo(this, pnlNotaDevolucao, "Chave Nota Devolução", 8, 2);
    DBNotaDevolucao = Edit(this, pnlNotaDevolucao, "DBNotaDevolucao", ds, "NOTA_DEVOLUCAO", 8, 18, 80);
    b_nota_dev = Lupa(this, pnlNotaDevolucao, "b_nota_dev", 90, 18);
    DBTextNotaDevolucao = Texto(this, pnlNotaDevolucao, "DBTextNotaDevolucao", ds, "DESC_ENTRADA_DEV", 118, 20, 250);
    pnlDataEntrega = Make<TPanel>(this, Panel_Categoria_Tabela_Condi_Esp, "pnlDataEntrega").Align(alTop).Height(30);
    // A plain check box, tied to no field. It says whether the order has a delivery date at all;
    // HabilitaDataEntrega turns its state into an enabled or emptied date.
    CheckBox1 = Make<TCheckBox>(this, pnlDataEntrega, "CheckBox1").Caption("Data Entrega").Bounds(8, 6, 100, 17);
    DedureDBDateTimeEdit1 = Make<TDBDateEdit>(this, pnlDataEntrega, "DedureDBDateTimeEdit1").Bounds(110, 4, 100, 21);
    DedureDBDateTimeEdit1->SetDataSource(ds);
    DedureDBDateTimeEdit1->SetDataField("DATA_ENTREGA");
}

// Places two boxes by hand over the right end of the header panel, which must already exist. They
// run from 760 to 990 in a form 1000 wide, and from 40 to 240 and 244 to 314 in a panel 330 high,
// so there is little room to enlarge either.
void TF_DigitacaoPedidoDetalhe::CriaSituacaoCliente() {
    using namespace vcl;
    gbSituacaoCliente = Make<TGroupBox>(this, Panel_Abaixo_DbEdits, "gbSituacaoCliente")
                            .Caption("Situação do Cliente ").Bounds(760, 40, 230, 200);
    Label20 = Rotulo(this, gbSituacaoCliente, "Limite p/ Pedido", 8, 100);
    Rotulo(this, gbSituacaoCliente, "Saldo", 8, 80);
    dbSaldoC = Texto(this, gbSituacaoCliente, "dbSaldoC", DsQ_Credito_Cliente, "VALOR_DISPONIVEL_EXIBICAO", 100, 80, 60);
    dbSaldoR = Texto(this, gbSituacaoCliente, "dbSaldoR", DsQ_Credito_Cliente, "VALOR_DISPONIVEL_EXIBICAO", 165, 80, 60);
    btnAtualizaLimiteCredito = Make<TSpeedButton>(this, gbSituacaoCliente, "btnAtualizaLimiteCredito")
                                   .Hint("Atualizar Situação do Cliente").ShowHint(true).Bounds(200, 14, 23, 22);
    // The rows inside the box are placed by coordinates: this panel takes 120 to 160 and the
    // payment panel 160 to 196 of a box 200 high. Making one taller covers the next.
    pnlVencimentos = Make<TPanel>(this, gbSituacaoCliente, "pnlVencimentos").Bounds(2, 120, 226, 40);
    // The box's own rows: no bevel of theirs crosses it.
    pnlVencimentos->BevelOuter = bvNone;
    // The due dates on the first row; the minimum instalment beside the
    // credit request on the second, which the panel drops with the button.
    B_SolicitaCredito = Make<TcxButton>(this, pnlVencimentos, "B_SolicitaCredito")
                            .Caption("Solicitar &Crédito").Bounds(126, 13, 98, 22);
    Rotulo(this, pnlVencimentos, "Vencimentos", 4, 0);
    Rotulo(this, pnlVencimentos, "Mínimo Parcela", 4, 18);
    DBTextMinimoParcela = Texto(this, pnlVencimentos, "DBTextMinimoParcela",
                                lista_ ? lista_->DS_MainTable : nullptr,
                                "DESCR_VALOR_MIN_PARCELA", 80, 18, 44);
    pnlSituacaoPagamento = Make<TPanel>(this, gbSituacaoCliente, "pnlSituacaoPagamento").Bounds(2, 160, 226, 36);
    pnlSituacaoPagamento->BevelOuter = bvNone;
    Rotulo(this, pnlSituacaoPagamento, "Situação Pagamento", 4, 2);
    DBTextSituacaoPagamento = Texto(this, pnlSituacaoPagamento, "DBTextSituacaoPagamento",
                                    lista_ ? lista_->DS_MainTable : nullptr,
                                    "DESCRICAO_CARTAO_SITUACAO", 4, 18, 190);
    btnSituacaoPagamento = Make<TSpeedButton>(this, pnlSituacaoPagamento, "btnSituacaoPagamento")
                               .Hint("Consultar Histórico das Transações de Pagamento").ShowHint(true)
                               .Bounds(198, 8, 23, 22);
    // Starts hidden, since only some clients have a logo to show. It takes the space from 2 to 62,
    // and the note about the last update begins at 64 beside it.
    pnlLogoAnaliseCredito = Make<TPanel>(this, gbSituacaoCliente, "pnlLogoAnaliseCredito").Bounds(2, 14, 60, 40);
    pnlLogoAnaliseCredito->SetVisible(false);
    imgFoto = Make<TcxDBImage>(this, pnlLogoAnaliseCredito, "imgFoto").Align(alClient);
    imgFoto->DataBinding.SetDataSource(DsLogoAnaliseCredito);
    imgFoto->DataBinding.SetDataField("SUPPLIER_LOGOTIPO");
    // The stored picture is decoded as a JPEG; an image kept in another format could not be shown
    // here.
    imgFoto->Properties.GraphicClassName = "TJPEGImage";
    imgFoto->Properties.Stretch = true;
    dbObsAtualizacaoLimiteCredito = Make<TDBMemo>(this, gbSituacaoCliente, "dbObsAtualizacaoLimiteCredito")
                                        .Bounds(64, 14, 130, 40);
    dbObsAtualizacaoLimiteCredito->SetDataSource(DsQ_Credito_Cliente);
    dbObsAtualizacaoLimiteCredito->SetDataField("OBSERVACAO_ATUALIZACAO");

    gbConsultaSefaz = Make<TGroupBox>(this, Panel_Abaixo_DbEdits, "gbConsultaSefaz")
                          .Caption("Situação Cliente Sefaz").Bounds(760, 244, 230, 70);
    Rotulo(this, gbConsultaSefaz, "Situação", 8, 16);
    // The first text stands for a client not consulted yet. It is a plain label, so it keeps its
    // last text until code changes it and has to be reset when the client changes.
    txtSituacaoConsultaSefaz = Make<TLabel>(this, gbConsultaSefaz, "txtSituacaoConsultaSefaz")
                                   .Caption("CONSULTAR SINTEGRA").Pos(60, 16).FontStyle({fsBold});
    btnHabilitaPedido = Make<TcxButton>(this, gbConsultaSefaz, "btnHabilitaPedido")
                            .Caption("&Habilitar Pedido").Bounds(8, 38, 120, 24);
}

// Builds the four note boxes along the bottom. Their texts belong to the list's observations
// dataset and not to the order's header, so an edit here puts that dataset in edit state and is
// saved by GravaObservacoesPedido.
void TF_DigitacaoPedidoDetalhe::CriaObservacoes() {
    using namespace vcl;
    db::TDataSource* obs = lista_ ? lista_->DS_Observacoes : nullptr;
    // As wide as the form from the start: the opening divides its width.
    pnObervacao = Make<TPanel>(this, this, "pnObervacao").Align(alBottom).Height(90).Width(ClientWidth);
    pnObervacao->BevelOuter = bvNone;
    // Four boxes of 250 exactly fill the starting width of 1000. They align to the left, so they
    // stand in the order they are created.
    auto caixa = [&](const char* name, const char* caption) {
        return Make<TGroupBox>(this, pnObervacao, name).Caption(caption).Align(alLeft).Width(250).Get();
    };
    gbObservacaoPedido = caixa("gbObservacaoPedido", " Observações do Pedido ");
    DBMemo5 = Memo(this, gbObservacaoPedido, "DBMemo5", obs, "OBSERVACAO_PEDIDO");
    gbObservacaoCorpoNota = caixa("gbObservacaoCorpoNota", " Observações do Corpo da Nota  ");
    DBMemo2 = Memo(this, gbObservacaoCorpoNota, "DBMemo2", obs, "OBSERVACAO_CORPO_NOTA");
    // The field names do not follow the captions: OBSERVACAO holds the dispatch notes and
    // OBSERVACAO_NOTA, further down, the invoicing ones.
    gbObservacaoExpedicao = caixa("gbObservacaoExpedicao", " Observações de Expedição ");
    DBMemo1 = Memo(this, gbObservacaoExpedicao, "DBMemo1", obs, "OBSERVACAO");
    gbObservacaoFaturamento = caixa("gbObservacaoFaturamento", " Observações Faturamento");
    DBMemo3 = Memo(this, gbObservacaoFaturamento, "DBMemo3", obs, "OBSERVACAO_NOTA");
}

// Builds the tabs and everything on them. The page control takes the space that the header at the
// top and the notes at the bottom leave free. The grids and lookups are tied to sources made in
// CriaDataSets, which must have run.
void TF_DigitacaoPedidoDetalhe::CriaAbas() {
    using namespace vcl;
    db::TDataSource* ds = lista_ ? lista_->DS_MainTable : nullptr;
    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    // Being placed on the page control is not enough: a sheet becomes one of its tabs through
    // SetPageControl. The tabs appear in the order of the calls. The page control is a parameter
    // because the delivery tab has an inner one.
    auto aba = [&](TPageControl* pc, const char* name, const char* caption) {
        auto* t = Make<TTabSheet>(this, pc, name).Caption(caption).Get();
        t->SetPageControl(pc);
        return t;
    };
    Tab_Produto = aba(PageControl1, "Tab_Produto", "&Produtos");
    TabSheet1 = aba(PageControl1, "TabSheet1", "&Descontos");
    Tab_LocalEntrega = aba(PageControl1, "Tab_LocalEntrega", "&Entrega");
    TabFretes = aba(PageControl1, "TabFretes", "&Fretes");
    Tab_Exp = aba(PageControl1, "Tab_Exp", "E&xportação");
    tabRemessaContaOrdem = aba(PageControl1, "tabRemessaContaOrdem", "Remessa por Conta e Ordem");
    tabDistribuicaoRede = aba(PageControl1, "tabDistribuicaoRede", "Distribuição Rede");
    tabComissao = aba(PageControl1, "tabComissao", "Comissão");

    // Products.
    auto* topo = Make<TPanel>(this, Tab_Produto, "pnlProdutoTopo").Align(alTop).Height(64).Get();
    Rotulo(this, topo, "Previsão de Embarque", 8, 2);
    DBDataEmbarque = Make<TDBDateEdit>(this, topo, "DBDataEmbarque").Bounds(8, 18, 100, 21);
    DBDataEmbarque->SetDataSource(ds);
    DBDataEmbarque->SetDataField("DATA_EMBARQUE");
    gbQtdeNegociadaMixProduto = Make<TGroupBox>(this, topo, "gbQtdeNegociadaMixProduto")
                                    .Caption("Quantidade Negociada Por Pedido (Mix de Produtos)")
                                    .Bounds(120, 0, 420, 60);
    Rotulo(this, gbQtdeNegociadaMixProduto, "Quantidade Prevista", 8, 16);
    edtQuantidadePrevista = Edit(this, gbQtdeNegociadaMixProduto, "edtQuantidadePrevista", ds, "QUANTIDADE_PREVISTA",
                                 8, 32, 100);
    Rotulo(this, gbQtdeNegociadaMixProduto, "Restante", 120, 16);
    DBTextRestante = Texto(this, gbQtdeNegociadaMixProduto, "DBTextRestante", ds, "RESTANTE_MIX_PRODUTO", 120, 34, 80);
    btnCalcular = Make<TcxButton>(this, gbQtdeNegociadaMixProduto, "btnCalcular")
                      .Caption("&Calcular").Hint("Calcula Preço Mínimo para os itens do pedido").ShowHint(true)
                      .Bounds(220, 28, 80, 24);
    ckbDistribuicaoRede = Make<TCheckBox>(this, topo, "ckbDistribuicaoRede").Caption("Distribuição Rede")
                              .Bounds(560, 20, 140, 17);
    auto* botoes = Make<TPanel>(this, Tab_Produto, "pnlBotoesItens").Align(alRight).Width(76).Get();
    // A button is 68 wide with 4 on either side in a panel of 76. The caller gives `top`: 28 apart
    // within a group and 36 between groups (4, 32, 60, then 96, 124, then 160).
    auto botao = [&](const char* name, const char* caption, const char* hint, int top) {
        return Make<TSpeedButton>(this, botoes, name).Caption(caption).Hint(hint).ShowHint(true)
            .Bounds(4, top, 68, 26).Get();
    };
    B_Adiciona = botao("B_Adiciona", "Incluir", "Inclui Itens Pedido", 4);
    B_Altera = botao("B_Altera", "Alterar", "Altera Itens Pedido", 32);
    B_Exclui = botao("B_Exclui", "Excluir", "Exclui Itens Pedido", 60);
    btnListaCortesProdutos = botao("btnListaCortesProdutos", "Cortes", "Lista de Cortes de Produtos", 96);
    btnCortarProdutoPedido = botao("btnCortarProdutoPedido", "Cortar", "Cortar Produto do Pedido", 124);
    btnLiberarPrecoVenda = botao("btnLiberarPrecoVenda", "&Liberar", "Liberar Preço de Venda", 160);
    gbAdicionaItensBO = Make<TGroupBox>(this, botoes, "gbAdicionaItensBO").Bounds(2, 196, 72, 70);
    b_Composicao = Make<TSpeedButton>(this, gbAdicionaItensBO, "b_Composicao").Caption("Compos.")
                       .Hint("Inclui Produto Composição").ShowHint(true).Bounds(2, 8, 68, 26);
    B_AdicionaItens = Make<TSpeedButton>(this, gbAdicionaItensBO, "B_AdicionaItens").Caption("Boletim")
                          .Hint("Inclui Produto do Boletim de Ocorrência").ShowHint(true).Bounds(2, 38, 68, 26);
    pnlMensagemGrid = Make<TPanel>(this, Tab_Produto, "pnlMensagemGrid").Align(alBottom).Height(18);
    pnlMensagemGrid->SetCaption("* Preço unitário venda menor que o preço mínimo permitido");
    cxHintStyleController = Make<TcxHintStyleController>(this, "cxHintStyleController");
    cxGridItens = Make<TcxGrid>(this, Tab_Produto, "cxGridItens").Align(alClient);
    cxGridItensDBTV = Make<TcxGridDBTableView>(this, cxGridItens, "cxGridItensDBTV");
    // The grid moves the dataset's current record as the user moves through the rows, and that
    // record is the one the cut dialog reads. Actions on "the focused item" depend on this link.
    cxGridItensDBTV->DataController.SetDataSource(DSQ_Item_Pedido);
    // The grid only shows items; they are changed through the buttons and the popup menu.
    cxGridItensDBTV->OptionsData.Editing = false;
    cxGridItensDBTV->OptionsView.Footer = true;
    cxGridItensDBTV->OptionsView.GroupByBox = false;
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVCODIGO_PRODUTO", "Produto", "CODIGO_PRODUTO", 60);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVNOME", "Descrição", "NOME", 220);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVDATA_VALIDADE", "Validade", "DATA_VALIDADE", 70);
    // Kept in a member, unlike most columns here, because the code needs to reach it after
    // creation. It reads QUANTIDADE_ITEM_FATOR, a different name from the component's.
    cxGridItensDBTVUNIDADES_VENDIDAS =
        Coluna(this, cxGridItensDBTV, "cxGridItensDBTVUNIDADES_VENDIDAS", "Nº Itens", "QUANTIDADE_ITEM_FATOR", 60);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVQUANTIDADE_ITEM", "Quantidade", "QUANTIDADE_ITEM", 70);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVPESO_ITEM", "Peso", "PESO_ITEM", 70);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVTIPO_UNIDADE_MEDIDA", "Und", "TIPO_UNIDADE_MEDIDA", 40);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVVALOR_UNITARIO", "Unitário", "VALOR_UNITARIO", 70);
    cxGridItensDBTVPRECO_MINIMO =
        Coluna(this, cxGridItensDBTV, "cxGridItensDBTVPRECO_MINIMO", "Preço Mínimo", "PRECO_MINIMO", 80);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVVALOR_TOTAL", "Total", "VALOR_TOTAL", 80);
    Coluna(this, cxGridItensDBTV, "cxGridItensDBTVQUANTIDADE_ORIGINAL", "Qtde Original", "QUANTIDADE_ORIGINAL", 70);
    // The caption "Unidade" stands over the field QUANTIDADE_EXPEDIDO; search by field name, not
    // by what the grid shows.
    cxGridItensDBTVQUANTIDADE_EXPEDIDO =
        Coluna(this, cxGridItensDBTV, "cxGridItensDBTVQUANTIDADE_EXPEDIDO", "Unidade", "QUANTIDADE_EXPEDIDO", 60);
    cxGridItensDBTVNUMERO_TABELA =
        Coluna(this, cxGridItensDBTV, "cxGridItensDBTVNUMERO_TABELA", "Código", "NUMERO_TABELA", 50);
    cxGridItensDBTVDESCRICAO_TABELA =
        Coluna(this, cxGridItensDBTV, "cxGridItensDBTVDESCRICAO_TABELA", "Tabela de Preço", "DESCRICAO_TABELA", 150);
    // These two columns exist from the start but are hidden, so showing them later is a matter of
    // one flag. A hidden column is still found by its field name, which lets the footer loop below
    // include QUANTIDADE_ITEM_FATOR.
    cxGridItensDBTVUNIDADES_VENDIDAS->Visible = false;
    cxGridItensDBTVPRECO_MINIMO->Visible = false;
    // Runs after the columns are made, because each total is attached to the column found by field
    // name. Weight and original quantity are summed with three decimals, money with two and counts
    // with none.
    for (auto [campo, formato] : {std::pair{"PESO_ITEM", "###,##0.000"}, {"VALOR_TOTAL", "###,##0.00"},
                                  {"QUANTIDADE_ITEM", "###,##0"}, {"QUANTIDADE_ORIGINAL", "###,##0.000"},
                                  {"QUANTIDADE_ITEM_FATOR", ",##0"}})
        cxGridItensDBTV->DataController.Summary.FooterSummaryItems.Add(cxGridItensDBTV->GetColumnByFieldName(campo),
                                                                       skSum, formato);
    // A grid draws only views attached to one of its levels; without this line it would stay
    // blank.
    cxGridItensLevel = Make<TcxGridLevel>(this, cxGridItens, "cxGridItensLevel");
    cxGridItensLevel->SetGridView(cxGridItensDBTV);
    PopupMenu5 = Make<TPopupMenu>(this, "PopupMenu5");
    Adiciona2 = Make<TMenuItem>(this, PopupMenu5, "Adiciona2").Caption("&Adiciona");
    Modifica2 = Make<TMenuItem>(this, PopupMenu5, "Modifica2").Caption("&Modifica");
    Exclui2 = Make<TMenuItem>(this, PopupMenu5, "Exclui2").Caption("Exclui");
    N2 = Make<TMenuItem>(this, PopupMenu5, "N2").Caption("-");
    ListadeCortesdeProdutos1 =
        Make<TMenuItem>(this, PopupMenu5, "ListadeCortesdeProdutos1").Caption("Lista de Cortes de Produtos");
    CortarProduto1 = Make<TMenuItem>(this, PopupMenu5, "CortarProduto1").Caption("Cortar Produto");
    N3 = Make<TMenuItem>(this, PopupMenu5, "N3").Caption("-");
    IncluirProdutoBoletim1 =
        Make<TMenuItem>(this, PopupMenu5, "IncluirProdutoBoletim1").Caption("Incluir Produto do Boletim Ocorrência");
    IncluirProdutoComposicao1 =
        Make<TMenuItem>(this, PopupMenu5, "IncluirProdutoComposicao1").Caption("Incluir Produto Composição");
    cxGridItens->PopupMenu = PopupMenu5;

    // Discounts.
    auto desconto = [&](const char* caption, const char* name, const char* field, int top, TLabel*& lbl,
                        TDBEdit*& edit, TLabel*& perc) {
        // The three controls go back through reference parameters, so caption, edit and percent
        // sign of one discount can later be shown or hidden together. The labels sit 3 pixels
        // lower than the edit so that the texts line up.
        lbl = Rotulo(this, TabSheet1, caption, 8, top + 3);
        edit = Edit(this, TabSheet1, name, ds, field, 140, top, 80);
        perc = Rotulo(this, TabSheet1, "%", 224, top + 3);
    };
    desconto("Desconto Promocional", "DBDescontoPromocional", "DESCONTO_PROMOCIONAL", 8, lblDescontoPromocional,
             DBDescontoPromocional, lblPercPromocional);
    desconto("Desconto Especial", "DBDescontoEspecial", "DESCONTO_ESPECIAL", 36, lblDescontoEspecial,
             DBDescontoEspecial, lblPercEspecial);
    // The caption says "Financeiro", but the value is kept in DESCONTO_DUPLICATA.
    desconto("Desconto Financeiro", "DBDescontoFinanceiro", "DESCONTO_DUPLICATA", 64, lblDescontoFinanceiro,
             DBDescontoFinanceiro, lblPercFinanceiro);
    // Its top of 11 is the label height of the first row (8 + 3), so the note stands beside the
    // promotional discount. It is hidden until it applies.
    lblSuframa = Rotulo(this, TabSheet1, "* Desconto referênte ao Suframa", 250, 11);
    lblSuframa->SetVisible(false);

    // Delivery.
    auto* entrega = Make<TPanel>(this, Tab_LocalEntrega, "pnlEntregaTopo").Align(alTop).Height(46).Get();
    // Caption and edit share a panel, so hiding the panel hides both. The reserved invoice number
    // below is grouped in the same way. The fields beside them have fixed positions and do not
    // close the gap.
    pnlOrdem = Make<TPanel>(this, entrega, "pnlOrdem").Bounds(0, 0, 80, 46);
    Rotulo(this, pnlOrdem, "Ordem", 8, 2);
    DBOrdemCarregamento = Edit(this, pnlOrdem, "DBOrdemCarregamento", ds, "ORDEM_CARREGAMENTO", 8, 18, 60);
    Rotulo(this, entrega, "Pedido Cliente", 90, 2);
    DBEdit12 = Edit(this, entrega, "DBEdit12", ds, "PEDIDO_CLIENTE", 90, 18, 120);
    // Limits typing to 15 characters.
    DBEdit12->MaxLength = 15;
    Rotulo(this, entrega, "Filial Cliente", 220, 2);
    // The client's branch is kept in OBS_CONT, whose name does not suggest it.
    DBFilialCliente = Edit(this, entrega, "DBFilialCliente", ds, "OBS_CONT", 220, 18, 120);
    pnlNumeroReservado = Make<TPanel>(this, entrega, "pnlNumeroReservado").Bounds(350, 0, 200, 46);
    Rotulo(this, pnlNumeroReservado, "Número Nota  Fiscal", 8, 2);
    DBNumeroReservado = Edit(this, pnlNumeroReservado, "DBNumeroReservado", ds, "NUMERO_RESERVADO_NOTA", 8, 18, 100);
    Rotulo(this, pnlNumeroReservado, "Série", 116, 2);
    DBSerieReservado = Edit(this, pnlNumeroReservado, "DBSerieReservado", ds, "SERIE_RESERVADO_NOTA", 116, 18, 50);
    // Created before the inner page control, which then fills what is left above it.
    pnlDistribuirPedidoFilho = Make<TPanel>(this, Tab_LocalEntrega, "pnlDistribuirPedidoFilho").Align(alBottom).Height(26);
    ckbDistribuirPedidoFilho = Make<TCheckBox>(this, pnlDistribuirPedidoFilho, "ckbDistribuirPedidoFilho")
                                   .Caption("Dividir em pedidos filhos para o mesmo cliente").Bounds(8, 4, 300, 17);
    PgC_LocalEntrega = Make<TPageControl>(this, Tab_LocalEntrega, "PgC_LocalEntrega").Align(alClient);
    TbS_Local = aba(PgC_LocalEntrega, "TbS_Local", "Local");
    TbS_HistoricoReentrega = aba(PgC_LocalEntrega, "TbS_HistoricoReentrega", "Histórico Reentrega");
    // These texts share their dataset with the lookup list below. The client's columns are the
    // same on each row, so moving through the delivery places does not change the address shown;
    // with the dataset empty, all five go blank.
    DBEnderecoCliente = Texto(this, TbS_Local, "DBEnderecoCliente", DS_LocalEntrega, "ENDERECO_CLIENTE", 8, 4, 300);
    DBBairroCliente = Texto(this, TbS_Local, "DBBairroCliente", DS_LocalEntrega, "BAIRRO_CLIENTE", 8, 22, 300);
    DBCidadeCliente = Texto(this, TbS_Local, "DBCidadeCliente", DS_LocalEntrega, "CIDADE_CLIENTE", 8, 40, 300);
    DBCepCliente = Texto(this, TbS_Local, "DBCepCliente", DS_LocalEntrega, "CEP_CLIENTE", 8, 58, 150);
    DBUfCliente = Texto(this, TbS_Local, "DBUfCliente", DS_LocalEntrega, "UF_CLIENTE", 160, 58, 100);
    // Check boxes do not exclude each other as radio buttons do, and neither of these is tied to a
    // field. Their state is just what the user and the click handlers make it.
    check_enderecoprincipal = Make<TCheckBox>(this, TbS_Local, "check_enderecoprincipal")
                                  .Caption("Endereço Principal").Bounds(330, 4, 140, 17);
    check_outro = Make<TCheckBox>(this, TbS_Local, "check_outro").Caption("Outro").Bounds(480, 4, 80, 17);
    DBLookupComboBox2 = Make<TDBLookupComboBox>(this, TbS_Local, "DBLookupComboBox2").Bounds(330, 24, 300, 21);
    DBLookupComboBox2->SetDataSource(ds);
    // The order stores the place's key, while the list shows its address. The list is made of the
    // rows of Q_LocalEntrega, so that query must be open with key 0 to offer all places; opened
    // for one place, it offers only that one. If it was opened with :LOCAL_ENTREGA 0, the
    // addresses come out blank.
    DBLookupComboBox2->SetDataField("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->SetListSource(DS_LocalEntrega);
    DBLookupComboBox2->KeyField = "SEQUENCIAL_LOCAL_ENTREGA";
    DBLookupComboBox2->ListField = "ENDERECO_LOCAL_ENTREGA";
    B_Local_Entrega = Lupa(this, TbS_Local, "B_Local_Entrega", 634, 24);
    // These four labels are not tied to data: code has to fill them when the place changes and
    // empty them when there is none.
    lb_bairro_local_entrega = Make<TLabel>(this, TbS_Local, "lb_bairro_local_entrega").Caption("").Pos(330, 50);
    lb_cidade_local_entrega = Make<TLabel>(this, TbS_Local, "lb_cidade_local_entrega").Caption("").Pos(330, 66);
    lb_cep_local_entrega = Make<TLabel>(this, TbS_Local, "lb_cep_local_entrega").Caption("").Pos(330, 82);
    lb_uf_local_entrega = Make<TLabel>(this, TbS_Local, "lb_uf_local_entrega").Caption("").Pos(500, 82);
    cxGridHistoricoReentrega = Make<TcxGrid>(this, TbS_HistoricoReentrega, "cxGridHistoricoReentrega").Align(alClient);
    cxGridHistoricoReentregaDBTV = Make<TcxGridDBTableView>(this, cxGridHistoricoReentrega, "cxGridHistoricoReentregaDBTV");
    cxGridHistoricoReentregaDBTV->DataController.SetDataSource(DS_HistoricoReentrega);
    cxGridHistoricoReentregaDBTV->OptionsData.Editing = false;
    // The columns have no component name because nothing refers to them again.
    for (auto [c, f] : {std::pair{"Romaneio", "ROMANEIO"}, {"Boletim Ocorrência", "BOLETIM"},
                        {"Motivo", "MOTIVO_OCORRENCIA"}, {"Observação", "OBSERVACAO"}, {"Usuário", "USUARIO"},
                        {"Data", "DATA"}})
        Coluna(this, cxGridHistoricoReentregaDBTV, "", c, f);
    Make<TcxGridLevel>(this, cxGridHistoricoReentrega, "")->SetGridView(cxGridHistoricoReentregaDBTV);

    // Freight.
    lblValorFrete = Rotulo(this, TabFretes, "Valor do Frete ", 8, 8);
    edtValorFrete = Edit(this, TabFretes, "edtValorFrete", ds, "VALOR_FRETE", 8, 24, 100);
    Rotulo(this, TabFretes, "Modalidade Frete", 120, 8);
    // The order stores the modality code and the list shows code and description joined by ' - '.
    // The list keeps the query's order, so the rows marked as default come first.
    dblkModalidadeFrete = Make<TDBLookupComboBox>(this, TabFretes, "dblkModalidadeFrete").Bounds(120, 24, 300, 21);
    dblkModalidadeFrete->SetDataSource(ds);
    dblkModalidadeFrete->SetDataField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->KeyField = "CODIGO_MODALIDADE_FRETE";
    dblkModalidadeFrete->ListField = "DESC_MODALIDADE";
    chkCobrarFrete = Make<TDBCheckBox>(this, TabFretes, "chkCobrarFrete").Caption("Cobrar Frete do Cliente")
                         .Bounds(430, 26, 180, 17);
    chkCobrarFrete->SetDataSource(ds);
    chkCobrarFrete->SetDataField("COBRAR_FRETE_VENDA");
    // The field holds 1 or 0, and the box has to be told so. A null is neither of them and shows
    // as the grey third state.
    chkCobrarFrete->ValueChecked = "1";
    chkCobrarFrete->ValueUnchecked = "0";

    // Export.
    Rotulo(this, Tab_Exp, "Porto Origem", 8, 8);
    DBEdit14 = Edit(this, Tab_Exp, "DBEdit14", ds, "SEQUENCIAL_PORTO", 8, 24, 80);
    b_porto = Lupa(this, Tab_Exp, "b_porto", 90, 24);
    DBTextPorto = Texto(this, Tab_Exp, "DBTextPorto", ds, "DESCRICAO_PORTO", 118, 26, 250);

    // Remittance on behalf of a third party.
    Rotulo(this, tabRemessaContaOrdem, "Cliente Nota Remessa", 8, 8);
    DBEdit15 = Edit(this, tabRemessaContaOrdem, "DBEdit15", ds, "CODIGO_CLIENTE_REMESSA", 8, 24, 80);
    SpeedButton4 = Lupa(this, tabRemessaContaOrdem, "SpeedButton4", 90, 24);
    DBTextClienteRemessa =
        Texto(this, tabRemessaContaOrdem, "DBTextClienteRemessa", ds, "RAZAO_CLIENTE_REMESSA", 118, 26, 250);
    // The warning's text is fixed: the panel is shown or hidden as a whole, and starts hidden so
    // that nothing is said about a client before its state is known.
    tabRemessaContaOrdemPanelSituacaoSEFAZ =
        Make<TPanel>(this, tabRemessaContaOrdem, "tabRemessaContaOrdemPanelSituacaoSEFAZ").Bounds(380, 4, 300, 40);
    Rotulo(this, tabRemessaContaOrdemPanelSituacaoSEFAZ, "Situação SEFAZ", 8, 2);
    Make<TLabel>(this, tabRemessaContaOrdemPanelSituacaoSEFAZ, "")
        .Caption("NEGATIVADO - INATIVO NA SEFAZ")
        .Pos(8, 20)
        .FontStyle({fsBold});
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
    auto* memoRemessa = Make<TGroupBox>(this, tabRemessaContaOrdem, "gbObservacaoRemessa")
                            .Caption("Observação Dados Adic. Nota Remessa").Bounds(8, 52, 600, 80).Get();
    // This note is a column of the observations dataset, like the four at the bottom of the form,
    // and so is posted with them and not with the header.
    DBMemoRemessa = Memo(this, memoRemessa, "DBMemoRemessa",
                         lista_ ? lista_->DS_Observacoes : nullptr, "OBSERVACAO_NOTA_REMESSA");

    // Distribution.
    auto* dist = Make<TPanel>(this, tabDistribuicaoRede, "pnlDistribuicaoBotoes").Align(alTop).Height(32).Get();
    // Both buttons have the same bounds, so they cover each other: code that shows one must hide
    // the other.
    btnDestinos = Make<TcxButton>(this, dist, "btnDestinos").Caption("Destinos")
                      .Hint("Adicionar Clientes Distribuição").ShowHint(true).Bounds(8, 4, 90, 24);
    btnEntregas = Make<TcxButton>(this, dist, "btnEntregas").Caption("Entregas")
                      .Hint("Adicionar Clientes Distribuição").ShowHint(true).Bounds(8, 4, 90, 24);
    cxGridDistribuicaoRede = Make<TcxGrid>(this, tabDistribuicaoRede, "cxGridDistribuicaoRede").Align(alClient);
    cxGridDistribuicaoRedeDBBTV =
        Make<TcxGridDBBandedTableView>(this, cxGridDistribuicaoRede, "cxGridDistribuicaoRedeDBBTV");
    cxGridDistribuicaoRedeDBBTV->DataController.SetDataSource(DS_ItemDistribuicaoRede);
    Make<TcxGridLevel>(this, cxGridDistribuicaoRede, "")->SetGridView(cxGridDistribuicaoRedeDBBTV);

    // Commission.
    cxGridComissao = Make<TcxGrid>(this, tabComissao, "cxGridComissao").Align(alClient);
    cxGridComissaoDBTV = Make<TcxGridDBTableView>(this, cxGridComissao, "cxGridComissaoDBTV");
    cxGridComissaoDBTV->DataController.SetDataSource(DS_ItemComissao);
    cxGridComissaoDBTV->OptionsData.Editing = false;
    cxGridComissaoDBTV->OptionsView.Footer = true;
    for (auto [c, f] : {std::pair{"Data Criação", "DATA_CRIACAO"}, {"Data Liberação", "DATA_LIBERACAO"},
                        {"Espécie", "NOME"}, {"Operação", "OPERACAO"}, {"Documento", "DOCUMENTO"},
                        {"Título Liberação", "SEQUENCIAL_TITULO_LIBERACAO"}, {"Valor Base", "VALOR_BASE"},
                        {"Aliquota (%)", "ALIQUOTA_COMISSAO"}, {"Valor Comissão", "VALOR_COMISSAO"}})
        Coluna(this, cxGridComissaoDBTV, "", c, f);
    // The footer nets credits against debits, which no aggregate of the
    // column gives: the query carries that total on every row.
    cxGridComissaoDBTV->DataController.Summary.FooterSummaryItems
        .Add(cxGridComissaoDBTV->GetColumnByFieldName("VALOR_COMISSAO"), skNone)
        ->OnGetText = [this](TcxDataSummaryItem*, const rtl::Variant&, bool, std::string& AText) {
        // The item has no aggregate (skNone), so its text comes entirely from this handler. It
        // reads the current row, and any row would do because all carry the same total. The test
        // for a closed or empty query is needed because the grid can draw its footer before there
        // is a row to read.
        AText = Q_ItemComissao->Active() && !Q_ItemComissao->IsEmpty()
                    ? rtl::FormatFloat("###,##0.00", Q_ItemComissao->FieldByName("VALOR_COMISSAO_TOTAL").AsFloat())
                    : "";
    };
    Make<TcxGridLevel>(this, cxGridComissao, "")->SetGridView(cxGridComissaoDBTV);
    // Set at the end, when all tabs exist, so the screen opens on the products whatever tab was
    // created last.
    PageControl1->SetActivePage(Tab_Produto);
}

// ---- shared small routines ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Colore(vcl::TControl* Edit, bool Habilitado) {
    // Changes the colour only. Enabling the control is a separate call, and both should receive
    // the same flag, as in HabilitaDataEntrega, or a locked field would look open.
    Edit->Color = Habilitado ? vcl::clWindow : vcl::clMenu;
}

// False when there is no MainTable yet, so it can be asked at any time.
bool TF_DigitacaoPedidoDetalhe::Inserindo() const { return MainTable && MainTable->State() == db::dsInsert; }

// True for a new order as well as for one being changed; use Inserindo to tell them apart.
bool TF_DigitacaoPedidoDetalhe::Editando() const {
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

// To be called before a header field is assigned from code, because a dataset in browse state
// refuses the assignment. An insert or edit already in progress is left as it is, and so is a
// closed table, which Edit would reject with an error.
void TF_DigitacaoPedidoDetalhe::EditaCabecalho() {
    if (MainTable && MainTable->State() == db::dsBrowse) MainTable->Edit();
}

// Passes the search on to the shared search window with word search fixed, so the lookups of this
// screen behave alike. The two field numbers refer to columns of `Sql`, so reordering its SELECT
// list means changing them too.
rtl::Variant TF_DigitacaoPedidoDetalhe::Pesquisa(const std::string& Sql, int ResultField, int DefaultField,
                                                 int DefaultOperator) {
    return PesquisaGlobal5()->Open(Sql, ResultField, DefaultField, DefaultOperator, pgWordSearch);
}

// Works through the global and not through its own object, so it does nothing when no detail is
// open. A deletion is left out because there is no text to keep.
void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(bool Exclusao) {
    // Inside the save's transaction: the observations are committed with the
    // order, and rolled back with it.
    if (Exclusao || !F_DigitacaoPedidoDetalhe || !F_DigitacaoPedidoDetalhe->lista_) return;
    db::TQuery* obs = F_DigitacaoPedidoDetalhe->lista_->Q_Observacoes;
    // Posting is valid only on a row being edited; with the observations closed or just being
    // viewed there is nothing to save and the call passes quietly.
    if (obs->Active() && obs->State() == db::dsEdit) obs->Post();
}

// Makes the date follow the check box: enabled and white when ticked, disabled and grey when not,
// with any date removed from the order so that a hidden choice is not saved.
void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    const bool marcado = CheckBox1->Checked();
    DedureDBDateTimeEdit1->SetEnabled(marcado);
    Colore(DedureDBDateTimeEdit1, marcado);
    // The date is cleared only if there is one. Without that test, running this routine on an
    // order that has no date would put the header in edit state and leave the order looking
    // changed although the user did nothing.
    if (!marcado && MainTable && MainTable->Active() && !MainTable->FieldByName("DATA_ENTREGA").IsNull()) {
        EditaCabecalho();
        MainTable->FieldByName("DATA_ENTREGA").Clear();
    }
}
