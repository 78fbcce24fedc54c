// The order item form: its controls, what it sets up when shown for a new
// or changed item, its saves (with the save-and-next of fast entry), its
// keys and the shipped-quantity guard the order detail's checks call.
#include "sales/U_DigitacaoPedidoDetalheProduto.h"

#include <cmath>
#include <string>
#include <utility>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

using namespace pedido_detalhe;
using vcl::Make;

namespace {

// Three decimals are shown even for whole quantities: 1234.5 appears as 1.234,500 with Brazilian
// separators. The shipped-quantity message uses the same mask, so both figures read alike.
const char* const kFormatoQuantidade = "###,###,##0.000";

void FormatoQuantidade(db::TDataSet* ds) {
    if (auto* f = dynamic_cast<db::TNumericField*>(ds->FindField("QUANTIDADE"))) f->DisplayFormat = kFormatoQuantidade;
}


// Sets one state for a whole group. The pointers are used unchecked, so the controls must already
// be created; FormShow applies several groups in turn, and the last call on a control wins.
void Habilita(std::initializer_list<vcl::TControl*> controles, bool habilita) {
    for (vcl::TControl* c : controles) c->SetEnabled(habilita);
}

// An edit hidden together with its caption ("lbl" + the edit's name), so no
// caption stands over an empty space.
void OcultaComRotulo(rtl::TComponent* form, vcl::TControl* edit) {
    edit->SetVisible(false);
    if (auto* rotulo = dynamic_cast<vcl::TLabel*>(form->FindComponent("lbl" + edit->Name()))) rotulo->SetVisible(false);
}

// A one-row reader of the module's database: the first column of the first
// row, null when there is none.
rtl::Variant Primeiro(rtl::TComponent* owner, std::initializer_list<const char*> linhas,
                      const std::function<void(db::TQuery&)>& binds) {
    db::TQuery q(owner);
    Sql(q, linhas);
    binds(q);
    q.Open();
    // No row gives null, and so does a row whose column is null; callers that test for existence
    // therefore select a value that cannot be null, such as 1 or the key they filter by.
    if (q.IsEmpty()) return rtl::Variant();
    return q.Fields(0).Value();
}

}  // namespace

// Builds the form once, in code. Detalhe is a reference to the owning order detail, and the bound
// controls edit the current row of its item query directly, so the form holds no copy of the item.
// Events are bound near the end, when the controls their handlers use exist.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe& AOwner)
    : TF_DetailGrid5(&AOwner), Detalhe(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoDetalheProduto");
    SetCaption("Detalhe Itens");
    Position = poScreenCenter;
    ClientWidth = 640;
    ClientHeight = 420;
    ClearOnFree(F_DigitacaoPedidoDetalheProduto);
    db::TDataSource* fonte = Detalhe.DSQ_Item_Pedido;

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    auto aba = [&](TTabSheet*& t, const char* nome, const char* titulo) {
        t = Make<TTabSheet>(this, PageControl1, nome).Caption(titulo).Get();
    };
    aba(TabSheet1, "TabSheet1", "Geral");
    aba(TabSheet2, "TabSheet2", "Critério Expedição");
    aba(TabSheet3, "TabSheet3", "Critério Faturamento");
    aba(tabObs, "tabObs", "Observação");
    aba(TabSheetExport, "TabSheetExport", "Exportação");

    // The label is named lbl plus the edit's name, which OcultaComRotulo relies on to find it. An
    // empty caption makes no label: DBEdit9 and dbedtDestinoAbate use that because their labels
    // are separate members, which FormShow disables or hides. The label sits at y and the edit 16
    // below it.
    auto edit = [&](TWinControl* pai, TDBEdit*& e, const char* nome, const char* rotulo, const char* campo, int x, int y,
                    int w) {
        if (*rotulo) Make<TLabel>(this, pai, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
    };
    auto texto = [&](TWinControl* pai, TDBText*& t, const char* nome, const char* campo, int x, int y, int w) {
        t = Make<TDBText>(this, pai, nome).Bounds(x, y, w, 15).Get();
        t->SetDataSource(fonte);
        t->SetDataField(campo);
    };
    auto botao = [&](TWinControl* pai, TSpeedButton*& b, const char* nome, int x, int y) {
        b = Make<TSpeedButton>(this, pai, nome).Caption("...").Bounds(x, y, 22, 21);
    };
    auto painel = [&](TWinControl* pai, TPanel*& p, const char* nome, int x, int y, int w, int h) {
        p = Make<TPanel>(this, pai, nome).Bounds(x, y, w, h).Get();
        p->SetCaption("");
    };
    // Items and Values are matched by position, so both lists must grow together. The first entry
    // of Tipo de Medida shows Unidade and stores U; the second shows Quilos and stores P, the
    // codes the rest of the form compares with.
    auto radio = [&](TWinControl* pai, TDBRadioGroup*& r, const char* nome, const char* titulo, const char* campo,
                     std::initializer_list<std::pair<const char*, const char*>> itens, int x, int y) {
        r = Make<TDBRadioGroup>(this, pai, nome).Caption(titulo).Bounds(x, y, 150, 58);
        for (const auto& [item, valor] : itens) {
            r->Items.Add(item);
            r->Values.Add(valor);
        }
        r->SetDataSource(fonte);
        r->SetDataField(campo);
    };

    // "Geral"
    edit(TabSheet1, Codigo_Produto, "Codigo_Produto", "Produto", "CODIGO_PRODUTO", 8, 4, 80);
    botao(TabSheet1, B_Produto, "B_Produto", 90, 20);
    texto(TabSheet1, DBText1, "DBText1", "NOME", 118, 24, 300);
    edit(TabSheet1, DBEdit2, "DBEdit2", "Quantidade", "QUANTIDADE", 8, 48, 100);
    TDBText* unidade = nullptr;
    texto(TabSheet1, unidade, "DBTextDescUnidade", "DESC_UNIDADE", 112, 68, 40);
    radio(TabSheet1, dbRgTipoUnidadeMedida, "dbRgTipoUnidadeMedida", "Tipo de Medida", "TIPO_UNIDADE_MEDIDA",
          {{"Unidade", "U"}, {"Quilos", "P"}}, 160, 44);
    radio(TabSheet1, DedureDBRadioGroup2, "DedureDBRadioGroup2", "Forma de Expedição", "MODO_EMBARQUE",
          {{"Leitor", "L"}, {"Manual", "B"}}, 316, 44);
    lblTipoVenda = Make<TLabel>(this, TabSheet1, "lblTipoVenda").Caption("Tipo Venda").Pos(472, 44);
    radio(TabSheet1, rgTipoVenda, "rgTipoVenda", "", "PRODUTO_ENCOMENDA", {{"Estoque", "0"}, {"Por Encomenda", "1"}},
          472, 58);
    gbEstoqueVirtual = Make<TGroupBox>(this, TabSheet1, "gbEstoqueVirtual").Caption("Estoque Comercial").Bounds(8, 108, 300, 50);
    gbEstoqueDisponibilidade = Make<TGroupBox>(this, TabSheet1, "gbEstoqueDisponibilidade")
                                   .Caption("Estoque Vendas (Cota)").Bounds(316, 108, 300, 50);
    painel(TabSheet1, pnlRefaturamento, "pnlRefaturamento", 8, 160, 200, 42);
    edit(pnlRefaturamento, edtQtdeExpedido, "edtQtdeExpedido", "Quantidade Expedida", "QUANTIDADE_EXPEDIDO", 4, 2, 100);
    pnlRefaturamento->SetVisible(false);
    edit(TabSheet1, DBEdit3, "DBEdit3", "Unitário", "VALOR_UNITARIO", 8, 204, 90);
    edit(TabSheet1, DBEdit5, "DBEdit5", "Desconto", "DESCONTO", 104, 204, 70);
    edit(TabSheet1, DBEdit1, "DBEdit1", "Comissão", "COMISSAO", 180, 204, 70);
    // Discount and commission start hidden. While both stay so, DBEdit3Exit can treat the price as
    // the last value and save on leaving it.
    OcultaComRotulo(this, DBEdit5);
    OcultaComRotulo(this, DBEdit1);
    Make<TLabel>(this, TabSheet1, "lblTotalItem").Caption("Total do Item").Pos(256, 204);
    TDBText* total = nullptr;
    texto(TabSheet1, total, "DBTextTotalItem", "VALOR_TOTAL", 256, 222, 100);
    Make<TLabel>(this, TabSheet1, "lblTotalPedido").Caption("Total do Pedido").Pos(362, 204);
    texto(TabSheet1, total, "DBTextTotalPedido", "VALOR_TOTAL_GERAL_PEDIDO", 362, 222, 100);
    lbDescMedia = Make<TLabel>(this, TabSheet1, "lbDescMedia").Caption("Peso Médio").Pos(468, 204);
    lbMedia = Make<TLabel>(this, TabSheet1, "lbMedia").Caption("0").Pos(468, 222);
    lb_descricao_preco = Make<TLabel>(this, TabSheet1, "lb_descricao_preco").Caption("").Pos(8, 248);
    painel(TabSheet1, pnlItemPedidoQtdeAuxiliar, "pnlItemPedidoQtdeAuxiliar", 8, 266, 150, 42);
    edit(pnlItemPedidoQtdeAuxiliar, DBEdit10, "DBEdit10", "Quantidade Auxiliar", "QUANTIDADE_AUXILIAR", 4, 2, 100);
    painel(TabSheet1, PnlItemPedidoCampanhaFIFO, "PnlItemPedidoCampanhaFIFO", 162, 266, 300, 42);
    edit(PnlItemPedidoCampanhaFIFO, edtI_CamanhaFIFO, "edtI_CamanhaFIFO", "Campanha", "ID_CAMPANHA_FIFO", 4, 2, 60);
    botao(PnlItemPedidoCampanhaFIFO, B_Campanha, "B_Campanha", 66, 18);
    TDBText* campanha = nullptr;
    texto(PnlItemPedidoCampanhaFIFO, campanha, "DBTextCampanha", "DESCRICAO_CAMPANHA", 92, 22, 200);
    painel(TabSheet1, pnlProdutoCliente, "pnlProdutoCliente", 8, 310, 300, 42);
    edit(pnlProdutoCliente, edtItemPedidoCliente, "edtItemPedidoCliente", "Item Pedido Cliente",
         "CODIGO_ITEM_PEDIDO_CLIENTE", 4, 2, 120);
    edit(pnlProdutoCliente, edtCodigoProdutoCliente, "edtCodigoProdutoCliente", "Código Produto Cliente",
         "CODIGO_PRODUTO_CLIENTE", 130, 2, 120);
    painel(TabSheet1, pnlTabelaPreco, "pnlTabelaPreco", 316, 310, 300, 42);
    Make<TLabel>(this, pnlTabelaPreco, "lblTabelaPreco").Caption("Tabela Preço").Pos(4, 2);
    pnlTabelaPreco->SetVisible(false);

    // "Critério Expedição"
    painel(TabSheet2, pnlDesativarValidacaoOrdemVenda, "pnlDesativarValidacaoOrdemVenda", 8, 100, 300, 26);
    DBCheckBox1 = Make<TDBCheckBox>(this, TabSheet2, "DBCheckBox1")
                      .Caption("Permite Carregar Produção Dia").Bounds(320, 4, 220, 17);
    DBCheckBox1->SetDataSource(fonte);
    DBCheckBox1->SetDataField("PERMITE_CARREGAR_PRODUCAO_DIA");
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    Label18 = Make<TLabel>(this, TabSheet2, "Label18").Caption("Ordem de Venda").Pos(8, 4);
    edit(TabSheet2, DBEdit9, "DBEdit9", "", "ID_ORDEM_VENDA", 8, 4, 80);
    botao(TabSheet2, b_OrdemVenda, "b_OrdemVenda", 90, 20);
    texto(TabSheet2, DBText9, "DBText9", "DESC_ORDEM_VENDA", 118, 24, 300);
    Label28 = Make<TLabel>(this, TabSheet2, "Label28").Caption("Mercado Destino").Pos(8, 50);
    edit(TabSheet2, dbedtDestinoAbate, "dbedtDestinoAbate", "", "ID_DESTINO_ABATE", 8, 50, 80);
    botao(TabSheet2, btnDestinoAbate, "btnDestinoAbate", 90, 66);
    texto(TabSheet2, DBText15, "DBText15", "DESCRICAO_DESTINO_ABATE", 118, 70, 300);
    auto critério = [&](TSpeedButton*& b, const char* nome, const char* rotulo, int x) {
        b = Make<TSpeedButton>(this, TabSheet2, nome).Caption(rotulo).Bounds(x, 130, 75, 25);
    };
    critério(B_Adiciona, "B_Adiciona", "&Adiciona", 8);
    critério(B_Altera, "B_Altera", "&Altera", 86);
    critério(B_Exclui, "B_Exclui", "&Exclui", 164);

    // "Critério Faturamento"
    edit(TabSheet3, DBEdit4, "DBEdit4", "Produto Faturamento", "CODIGO_PRODUTO_FATURAMENTO", 8, 4, 80);
    botao(TabSheet3, b_DescFaturamento, "b_DescFaturamento", 90, 20);
    edit(TabSheet3, DBEdit6, "DBEdit6", "Unidade Faturamento", "UNIDADE_MEDIDA_FATURAMENTO", 8, 50, 80);
    botao(TabSheet3, btnUnidade, "btnUnidade", 90, 66);

    DBMemoObservacao = Make<TDBMemo>(this, tabObs, "DBMemoObservacao").Align(alClient);
    DBMemoObservacao->SetDataSource(fonte);
    DBMemoObservacao->SetDataField("OBSERVACAO");
    painel(TabSheetExport, Panel5expindireta, "Panel5expindireta", 8, 8, 300, 30);
    CriaCriterios(fonte);
    CriaReservas();
    CriaFaturamento(fonte);
    CriaExportacao(fonte);

    Q_Estoque_venda = Make<db::TQuery>(this, "Q_Estoque_venda");
    Q_Estoque_venda->SetDatabaseName("Data_Base");
    Q_Parametro_Funcionario = Make<db::TQuery>(this, "Q_Parametro_Funcionario");
    // Oracle's USER gives the name of the connected user, so the rights follow the database login.
    // FormShow reopens the query, and a changed right counts from the next showing.
    Sql(*Q_Parametro_Funcionario,
        {"SELECT F.PERMITE_VISUALIZAR_COMISSAO, F.MODO_ALTERACAO_COMISSAO, F.PERMITE_DESATIVAR_VALIDACAO",
         "  FROM KORVA_RH.FUNCIONARIO F WHERE UPPER(USERNAME) = USER"});

    CriaControlesProduto();
    FirstTabField = Codigo_Produto;
    PnlItemPedidoCampanhaFIFO->SetVisible(false);
    // B_NovoClick also calls OnShow to prepare the form for the next item, so FormShow can run
    // many times on one form and has to set states both ways.
    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::FormShow);
    OnActivate = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::FormActivate);
    OnClose = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::FormClose);
    OnKeyPress = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::FormKeyPress);
    B_Novo->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_SairClick);
    // The menu twins act only while their buttons may.
    Novo1->OnClick = [this](rtl::TObject*) { if (B_Novo->Enabled()) B_Novo->Click(); };
    Grava1->OnClick = [this](rtl::TObject*) { if (B_Grava->Enabled()) B_Grava->Click(); };
    DBEdit3->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit);
    DBEdit5->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit);
    DBEdit1->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit);
    // The three quantity edits share the handlers, so leaving any of them compares QUANTIDADE with
    // the value it had on entry and may price the item again.
    for (vcl::TDBEdit* e : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        e->OnEnter = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter);
        e->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit);
    }
    dbRgTipoUnidadeMedida->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick);
    dbRgTipoUnidadeMedida->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit);
    DedureDBRadioGroup2->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::DedureDBRadioGroup2Click);
    Codigo_Produto->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown);
    DBEdit5->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) {
        if (Key == VK_RETURN) AvancaProximoItem(true);
    };
    edtI_CamanhaFIFO->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) { F3(Key, B_Campanha, true); };
    DBEdit9->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) { F3(Key, b_OrdemVenda); };
    dbedtDestinoAbate->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) { F3(Key, btnDestinoAbate); };
    DBEdit4->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) { F3(Key, b_DescFaturamento, true); };
    DBEdit6->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) { F3(Key, btnUnidade, true); };
}

TF_DigitacaoPedido* TF_DigitacaoPedidoDetalheProduto::Lista() const { return Detalhe.Lista(); }
// A row that is only being browsed is neither inserting nor in edit; code that tests just one of
// the two must allow for that third state.
bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const { return Item()->State() == db::dsInsert; }
bool TF_DigitacaoPedidoDetalheProduto::EmEdicao() const { return Item()->State() == db::dsEdit; }
bool TF_DigitacaoPedidoDetalheProduto::ProcessoSimplificado() const {
    return Lista()->ProcessoSimplificadoExpedicaoManual != 0;
}

// Sets the form up for the current item. The steps depend on their order: states are set first by
// the order's lock and origin, then by whether the item is new or changed, then by the campaign
// and shipping-mode rules, and a later step overrides an earlier one on the same control.
void TF_DigitacaoPedidoDetalheProduto::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    db::TQuery* pedido = Lista()->MainTable;
    db::TQuery* item = Item();
    lblTipoVenda->SetVisible(Detalhe.vProducaoSobEncomenda);
    rgTipoVenda->SetVisible(Detalhe.vProducaoSobEncomenda);
    vMultiTabelaAppPedido = Numero(U_KORVA::RetornaConfiguracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
    CarregaTabelasPreco();
    Codigo_Almoxarifado = AlmoxarifadoPadrao();

    Old_produto = Texto(item, "CODIGO_PRODUTO");
    sequencial_produto = Campo(item, "SEQUENCIAL_PRODUTO");
    Q_Disponibilidade->Close();
    if (!Inserindo()) AbreDisponibilidade();
    Detalhe.old_sequencial_produto = sequencial_produto;
    PageControl1->SetActivePage(TabSheet1);
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    if (Codigo_Produto->Enabled() && Codigo_Produto->CanFocus()) SetActiveControl(Codigo_Produto);

    if (EmEdicao()) {
        // Rows of older versions carry the unit type as text.
        db::TField& tipo = item->FieldByName("TIPO_UNIDADE_MEDIDA");
        // UN becomes U and KG becomes P before CalculaMedia and the tests below read the field, as
        // they compare with the short codes. Writing to the field needs the row in edit, which the
        // condition above ensures.
        if (tipo.AsString() == "UN") tipo.SetAsString("U");
        else if (tipo.AsString() == "KG") tipo.SetAsString("P");
    }
    CalculaMedia();

    // A closed order and one that names an origin order are both locked: product, unit type,
    // quantity and price are switched off.
    const bool travado = Campo(pedido, "FECHADO") == 1 || !pedido->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    PrecoTravado = travado;
    if (travado) {
        Habilita({Codigo_Produto, dbRgTipoUnidadeMedida, DedureDBRadioGroup2, B_Produto, DBEdit2, DBEdit3}, false);
        pnlRefaturamento->SetVisible(false);
        Panel5expindireta->SetEnabled(false);
    } else {
        const bool refaturado =
            !Primeiro(this,
                      {"SELECT /*PRG# 271*/ dpr.sequencial_pedido",
                       "  FROM korva_ven.devolucao_pedido dp, korva_ven.devolucao_pedido_refaturado dpr",
                       " WHERE dp.id_devolucao_pedido = dpr.id_devolucao_pedido",
                       "   AND dpr.sequencial_pedido = :sequencial_pedido"},
                      [&](db::TQuery& q) {
                          q.ParamByName("sequencial_pedido").SetValue(pedido->FieldByName("SEQUENCIAL_PEDIDO").Value());
                      })
                 .IsNullOrEmpty();
        if (refaturado || Lista()->origem == "BO") {
            Habilita({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, DedureDBRadioGroup2}, false);
            // The shipped-quantity edit is offered only for items sold by kilo.
            // TRAVA_QTDE_ITEM_REFATURADO at 1 locks the quantity, and locks this edit too when it
            // is shown.
            pnlRefaturamento->SetVisible(Texto(item, "TIPO_UNIDADE_MEDIDA") == "P");
            const bool quantidadeLivre = Campo(item, "TRAVA_QTDE_ITEM_REFATURADO") != 1;
            DBEdit2->SetEnabled(quantidadeLivre);
            if (pnlRefaturamento->Visible()) edtQtdeExpedido->SetEnabled(quantidadeLivre);
        } else {
            Habilita({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2}, true);
            DedureDBRadioGroup2->SetEnabled(!ProcessoSimplificado());
            pnlRefaturamento->SetVisible(false);
            Panel5expindireta->SetEnabled(true);
        }
    }

    // Holds the quantity as it was before the user changes it; the order detail reads it through
    // FormularioItem.
    if (EmEdicao()) Quantidade = Campo(item, "QUANTIDADE");
    MostraComissao(false);
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    MostraComissaoAoAbrir();
    pnlDesativarValidacaoOrdemVenda->SetVisible(!Q_Parametro_Funcionario->IsEmpty() &&
                                                Campo(Q_Parametro_Funcionario, "PERMITE_DESATIVAR_VALIDACAO") == 1);
    TabSheet2->SetTabVisible(
        Numero(Primeiro(this, {"SELECT /*PRG# 271*/ VISUALIZA_CRITERIO_EXPEDICAO FROM KORVA_RH.FUNCIONARIO",
                               " WHERE USERNAME = USER"},
                        [](db::TQuery&) {})) == 1);
    ReabreCriterioExpedicao();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    criterio = 0;
    const rtl::Variant empresa = pedido->FieldByName("CODIGO_EMPRESA").Value();
    // Kept as a member as well as used for the tab, since the order detail asks for it through
    // FormularioItem.
    vVisualizaCriterioFat = static_cast<int>(Numero(Primeiro(
        this, {"SELECT /*PRG# 271*/ HABILITA_CRITERIO_FATURAMENTO FROM KORVA_VEN.PARAMETROS",
               " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        [&](db::TQuery& q) { q.ParamByName("CODIGO_EMPRESA").SetValue(empresa); })));
    TabSheet3->SetTabVisible(vVisualizaCriterioFat == 1);

    lb_descricao_preco->SetCaption("");
    vUnidadeMedida = Inserindo() || Texto(item, "TIPO_UNIDADE_MEDIDA") == "U" ? "UN" : "KG";
    // A changed item whose mode is not L (Leitor) shows neither stock box; otherwise exactly one
    // appears, the quota box when the quota is to be checked and the commercial box when it is
    // not.
    if (!Inserindo() && Texto(item, "MODO_EMBARQUE") != "L") {
        gbEstoqueVirtual->SetVisible(false);
        gbEstoqueDisponibilidade->SetVisible(false);
    } else {
        gbEstoqueDisponibilidade->SetVisible(Detalhe.vValidarCotaEstoqueComercial);
        gbEstoqueVirtual->SetVisible(!Detalhe.vValidarCotaEstoqueComercial);
    }
    if (Inserindo()) {
        Q_Estoque_venda->Close();
    } else {
        Estoque_Vendas(Campo(item, "CODIGO_PRODUTO"));
        FormatoQuantidade(item);
    }
    // The destination market is asked only for items whose TIPO_CLASSIFICACAO is CCO; its label,
    // edit, button and text are switched together.
    const bool cco = Texto(item, "TIPO_CLASSIFICACAO") == "CCO";
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15})
        c->SetVisible(cco);

    // A changed item keeps its product, unit type and shipping mode; a new
    // one chooses them even on a closed order.
    if (EmEdicao()) {
        Habilita({DedureDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, false);
    } else if (Inserindo()) {
        Habilita({dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, true);
        DedureDBRadioGroup2->SetEnabled(!ProcessoSimplificado());
    }
    // The expedition criteria stay open only while nothing of the item has been shipped; a shipped
    // quantity above zero is enough to close them.
    Habilita({DBCheckBox1, Label18, DBEdit9, b_OrdemVenda, DBText9, Label28, dbedtDestinoAbate,
              btnDestinoAbate, DBText15, B_Adiciona, B_Altera, B_Exclui},
             Campo(item, "EXPEDIDO") <= 0);

    // B_NovoClick leaves this set just before it calls OnShow; without the reset B_GravaClick
    // would return at once for the new item.
    Gravou = false;
    pnlProdutoCliente->SetVisible(Detalhe.vExigeInfPedidoCompraXML == 1);
    // Index 1 is Manual, the second entry given to the shipping-mode group in the constructor; the
    // auxiliary quantity needs that mode as well as the setting.
    pnlItemPedidoQtdeAuxiliar->SetVisible(Detalhe.vExigeInfQtdeAuxiliar == 1 && DedureDBRadioGroup2->ItemIndex() == 1);
    HabilitaEdicaoPedido();
    AtualizaCriterioFIFO();
    ConfiguraAbaExportacao();

    // An item tied to a campaign keeps the campaign and its price, so both edits go off here,
    // after the enabling above. On a closed order the quantity is fixed too.
    if (Campo(item, "ID_CAMPANHA_FIFO") > 0) {
        Habilita({edtI_CamanhaFIFO, B_Campanha, DBEdit3}, false);
        PrecoTravado = true;
        if (Campo(pedido, "FECHADO") == 1) DBEdit2->SetEnabled(false);
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
    }
    HabilitaFormaExpedicao();
    if (ProcessoSimplificado()) DedureDBRadioGroup2->SetEnabled(false);
    if (EmEdicao() && DBEdit2->Enabled() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
}

// Decides what may be edited from the order's state. An order of origin BO that is not yet
// Faturado can save the current item but start no new one; otherwise alterarPedido gives one
// answer for the three tabs and the toolbar panel.
void TF_DigitacaoPedidoDetalheProduto::HabilitaEdicaoPedido() {
    if (Lista()->origem == "BO" && Texto(Lista()->MainTable, "SITUACAO_PED") != "Faturado") {
        B_Novo->SetEnabled(false);
        B_Grava->SetEnabled(true);
    } else {
        const bool altera = Detalhe.alterarPedido();
        for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{TabSheet2, TabSheet3, tabObs, Panel_ToolBar})
            U_KORVA::HabilitaControles(c, altera);
    }
    // Set after the pass over the panels, which may have switched it off, so the form can be left
    // even when nothing may be changed.
    B_Sair->SetEnabled(true);
    if (Detalhe.pnlNotaDevolucao->Visible()) DedureDBRadioGroup2->SetEnabled(false);
}

// Works in one direction per case: the simplified process switches the group off, a granted
// permission switches it on, and a refused permission leaves it as the earlier steps set it.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    if (ProcessoSimplificado())
        DedureDBRadioGroup2->SetEnabled(false);
    else if (PermiteAlterarFormaExpedicao())
        DedureDBRadioGroup2->SetEnabled(true);
}

// Two levels of lock. With BLOQUEIA_FORMA_EXPEDICAO at 1 for the company, only users listed in
// USUARIO_FORMA_EXPEDICAO for that company may change the mode, and the order's flag is not looked
// at; otherwise the order's own flag must be 0.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao() {
    db::TQuery* pedido = Lista()->MainTable;
    const rtl::Variant empresa = pedido->FieldByName("CODIGO_EMPRESA").Value();
    auto daEmpresa = [&](db::TQuery& q) { q.ParamByName("CODIGO_EMPRESA").SetValue(empresa); };
    const double bloqueia = Numero(Primeiro(this,
                                            {"SELECT /*PRG# 271*/ BLOQUEIA_FORMA_EXPEDICAO FROM KORVA_VEN.PARAMETROS",
                                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                                            daEmpresa));
    if (bloqueia == 1)
        return !Primeiro(this,
                         {"SELECT /*PRG# 271*/ 1 FROM KORVA_VEN.USUARIO_FORMA_EXPEDICAO",
                          " WHERE UPPER(USUARIO) = UPPER(USER) AND CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                         daEmpresa)
                    .IsNullOrEmpty();
    return Campo(pedido, "BLOQUEIA_FORMA_EXPEDICAO") == 0;
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    ConfiguraAbaExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    // Read and cleared in one step, so a close refused below does not leave the flag set and make
    // a later close by another way discard the item.
    const bool saindo = std::exchange(Saindo, false);
    try {
        validaQuantidadeExpIndireta();
    } catch (const rtl::EAbort&) {
        Action = vcl::caNone;
        return;
    }
    // Leaving by "&Sair" drops the item's changes, and only once the form
    // may close: a refused close keeps the item as the user left it.
    if (saindo) Detalhe.Q_Item_Pedido->CancelUpdates();
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == vcl::caNone) return;
    db::TQuery* item = Item();
    FormatoQuantidade(item);
    Detalhe.inseriu = true;
    for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{Detalhe.DBEdit1, Detalhe.dbEquipeVenda,
                                                                         Detalhe.Panel_AgenteCliente, Detalhe.PageControl1})
        if (c->CanFocus()) {
            c->SetFocus();
            break;
        }
    // Reopening the list would drop a row still being edited, so it is done only when there is
    // none.
    if (!Editando(item)) Detalhe.ReabreItens();
}

// A new item goes back to the product, another to the quantity, since the product of a changed
// item is disabled.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    vcl::TWinControl* alvo = Inserindo() ? static_cast<vcl::TWinControl*>(Codigo_Produto) : DBEdit2;
    if (alvo->CanFocus()) alvo->SetFocus();
}

// Refuses a quantity below what has already been shipped. Units are compared with shipped units
// and kilos with shipped weight: with 120.5 kg shipped, 100 is refused and 120.5 passes. Orders of
// origin BO are exempt. The check throws, so DBEdit2Exit stops before the price or total changes.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    db::TQuery* item = Item();
    const char* coluna = Texto(item, "TIPO_UNIDADE_MEDIDA") == "U" ? "QUANTIDADE_EXPEDIDO" : "QUANTIDADE_PESO";
    db::TQuery q(this);
    Sql(q, {});
    q.SQL().Add(std::string("SELECT /*PRG #271*/ SUM(nvl(") + coluna +
                ",0))EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :chave");
    q.ParamByName("chave").SetValue(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    q.Open();
    const double expedido = Campo(&q, "EXPEDIDO");
    if (expedido > 0 && Lista()->origem != "BO" && Campo(item, "QUANTIDADE") < expedido)
        throw rtl::Exception("Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
                             rtl::FormatFloat(kFormatoQuantidade, expedido) + ") serão aceitas.");
}

// ---- price, average weight, quantities and total ------------------------------------------------------------------

double TF_DigitacaoPedidoDetalheProduto::RetornaPrecoTabela(const std::string& /*Produto*/) {
    lb_descricao_preco->SetCaption("");
    // The label shows the average with thousands marks ("1.200"): read
    // without them, or an average of a thousand or more would count as 1.
    double media = 1;
    // An average of zero or less is worked out again once. If it is still not positive, or its
    // text is not a number, it ends as 1, so the weight passed to the price query is not lost to a
    // zero factor.
    if (NumeroDoTexto(lbMedia->Caption(), media) && media <= 0) {
        CalculaMedia();
        if (!NumeroDoTexto(lbMedia->Caption(), media)) media = 1;
    }
    if (media <= 0) media = 1;
    TF_DigitacaoPedido* lista = Lista();
    db::TQuery* pedido = lista->MainTable;
    db::TQuery* item = Item();
    double peso = 0, prevista = 0;
    // Only one of the two measures is passed; the other stays 0. With the negotiated mix it is the
    // larger of TOTAL_QUANTIDADE_ITEM and the forecast quantity. Otherwise it is the item's
    // weight: 10 units at an average of 2.5 give 25, while an item in kilos gives its quantity as
    // it is.
    if (lista->vExibirQtdeNegociadaMixProduto) {
        const double total = Campo(item, "TOTAL_QUANTIDADE_ITEM");
        prevista = std::max(total, Campo(pedido, "QUANTIDADE_PREVISTA"));
    } else {
        const double quantidade = Campo(item, "QUANTIDADE");
        peso = Texto(item, "TIPO_UNIDADE_MEDIDA") != "P" ? quantidade * media : quantidade;
    }
    Detalhe.consultaPrecoTabela(vSequencialTabelaPreco, sequencial_produto, Campo(lista->Q_Empresa, "CODIGO_EMPRESA"),
                                Campo(pedido, "CODIGO_CLIENTE"), Campo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                pedido->FieldByName("DATA_EMISSAO").AsDateTime(), Detalhe.sequencial_linha,
                                Campo(pedido, "SEQUENCIAL_REGIAO_VENDA"), Campo(pedido, "CODIGO_REPRESENTANTE"),
                                Campo(pedido, "ID_ESPECIE_COBRANCA"), Campo(pedido, "ID_SECAO_COMERCIAL"), peso, prevista,
                                Campo(item, "SEQUENCIAL_ITEM_PEDIDO"), Campo(item, "ID_CAMPANHA_FIFO"));
    // consultaPrecoTabela leaves its answer in this query, so it must be read after that call and
    // before another item is priced.
    db::TQuery* ppl = Detalhe.Q_PPL_TABELA_PRECO;
    // No row prices everything at 0.
    auto preco = [&](const char* coluna) { return ppl->IsEmpty() ? 0.0 : U_Geral::Arredonda(Campo(ppl, coluna), 4); };
    const double minimo = preco("PRECO_MINIMO");
    v_preco_tabela = minimo > 0 ? minimo : preco("PRECO_TABELA");
    auto rotulo = [&](const char* origem) {
        lb_descricao_preco->SetCaption(std::string(origem) + " - Valor Tabela: " +
                                       rtl::FormatFloat("###,###,##0.0000", v_preco_tabela));
    };
    // The released price ends the search. After it an agreement beats a promotion, and a promotion
    // beats the table: with table 10, promotion 9 and agreement 9.5 the result is 9.5. The label
    // follows, as the agreement's text replaces the promotion's.
    if (const double liberado = preco("PRECO_LIBERADO"); liberado > 0) {
        rotulo("(*Preço Liberado*)");
        return liberado;
    }
    double candidato = v_preco_tabela;
    if (const double promocao = preco("PRECO_PROMOCAO"); promocao > 0) {
        rotulo("(*Preço Promocional*)");
        candidato = promocao;
    }
    if (const double acordo = preco("PRECO_ACORDO"); acordo > 0) {
        rotulo("(*Acordo Comercial sobre Preço Tabela*)");
        return acordo;
    }
    return candidato;
}

// Reads one column of the current item's product, null when the product is unknown. Coluna is
// joined into the SQL text, so it must be a column name fixed in the code, never something typed.
rtl::Variant TF_DigitacaoPedidoDetalheProduto::DoProduto(const char* Coluna) {
    db::TQuery q(this);
    Sql(q, {});
    q.SQL().Add(std::string("SELECT /*PRG# 271*/ ") + Coluna +
                " FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO");
    q.ParamByName("CODIGO_PRODUTO").SetValue(Item()->FieldByName("CODIGO_PRODUTO").Value());
    q.Open();
    return q.IsEmpty() ? rtl::Variant() : q.Fields(0).Value();
}

// Works out the item's averages and fills lbMedia, from the shipped figures when the item is
// marked as shipped, and from stock or the product otherwise. Kilo items show units, unit items
// show weight. Valor_Total uses xPeso, and RetornaPrecoTabela reads the label back as a number, so
// both depend on this having run for the current item.
void TF_DigitacaoPedidoDetalheProduto::CalculaMedia() {
    db::TQuery* item = Item();
    xPeso = MediaPeso = 0;
    MediaQuantidade = 0;
    db::TQuery expedido(this);
    Sql(expedido, {"SELECT /*PRG# 271*/ SUM(NVL(QUANTIDADE_PESO,0)) PESO, SUM(NVL(QUANTIDADE_EXPEDIDO,0)) UNIDADES",
                   "  FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"});
    expedido.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    expedido.Open();
    xPeso = MediaPeso = Campo(&expedido, "PESO");
    double n = Campo(&expedido, "UNIDADES");
    const bool porUnidade = Texto(item, "TIPO_UNIDADE_MEDIDA") == "U";
    const bool unidadeKg = Texto(item, "CODIGO_UNIDADE_MEDIDA") == "KG";
    // Both figures must be nonzero, which also keeps the divisions below from dividing by zero.
    // With 500 kg in 25 units, a kilo item shows 25 and keeps an average of 20 in xPeso.
    if (Campo(item, "EXPEDIDO_ITEM") == 1 && xPeso != 0 && n != 0) {
        if (!porUnidade) {
            lbDescMedia->SetCaption("Unidade Média :");
            MediaQuantidade = static_cast<int>(n);
            lbMedia->SetCaption(rtl::FormatFloat(",0", MediaQuantidade));
            // The item stores it as its average weight per box, which its
            // cuts and distribution divide kilos by.
            xPeso = xPeso / n;
        } else {
            lbDescMedia->SetCaption("Peso Médio :");
            if (!unidadeKg) {
                lbMedia->SetCaption("0,000");
            } else {
                lbMedia->SetCaption(rtl::FormatFloat(",0.000", xPeso / n));
                xPeso = xPeso / n;
            }
        }
        return;
    }
    // Not shipped yet: the average of the boxes in stock when the plant
    // sells from reserved stock, else (or with none) the product's net
    // weight per unit.
    const double quantidade = Campo(item, "QUANTIDADE");
    xPeso = PesoMedioReservado();
    if (xPeso == 0) xPeso = Numero(DoProduto("PESO_LIQUIDO"));
    n = quantidade;
    // The item's whole weight, whichever average it comes from, as the
    // shipped weight above is: an item sold by unit stores it as PESO_ITEM.
    MediaPeso = xPeso * n;
    if (!porUnidade) {
        lbDescMedia->SetCaption("Unidade Média :");
        // Units are estimated as quantity over average weight: 100 kg at 20 give 5. A positive
        // quantity with a positive average gives at least 1, so 5 kg at 20 show 1 and not 0;
        // without an average or a quantity the result is 0 and no division takes place.
        MediaQuantidade = xPeso <= 0 || quantidade <= 0
                              ? 0
                              : static_cast<int>(std::max<int64_t>(U_KORVA::ArredondaInteiro(quantidade / xPeso), 1));
        lbMedia->SetCaption(rtl::FormatFloat(",0", MediaQuantidade));
    } else {
        lbDescMedia->SetCaption("Peso Médio :");
        lbMedia->SetCaption(unidadeKg ? rtl::FormatFloat(",0.000", xPeso) : "0,000");
    }
}

// Recomputes VALOR_TOTAL from the current quantity, price and discount. For a product priced by
// kilo but sold by unit, 10 units at 8.00 with an average of 2.5 kg make 200 before the discount.
// CalculaMedia has to come first, since it refreshes xPeso.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    CalculaMedia();
    db::TQuery* item = Item();
    const double quantidade = Campo(item, "QUANTIDADE"), unitario = Campo(item, "VALOR_UNITARIO");
    // A per-kilo price on a unit sale counts the units' average weight. In
    // exact decimal: the total goes to the even cent on a tie.
    oraemu::Decimal base = U_Geral::Exato(quantidade) * U_Geral::Exato(unitario);
    if (Texto(item, "TIPO_UNIDADE_MEDIDA") == "U" && Texto(item, "CODIGO_UNIDADE_MEDIDA") == "KG")
        base = base * U_Geral::Exato(xPeso);
    const oraemu::Decimal exato = base - U_Geral::Percentual(base, U_Geral::Exato(Campo(item, "DESCONTO")));
    const double total = exato.ToDouble();
    // A row only being browsed is put into edit so the total can be written; it stays in edit
    // afterwards, even if the total comes out the same.
    if (!Editando(item)) item->Edit();
    // Two settings must agree before the total is kept unrounded: the company's country code, and
    // a foreign currency equal to the order's. In other cases it is rounded to two decimals.
    const bool moedaDoPedido = Numero(U_KORVA::RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 &&
                               Numero(U_KORVA::RetornaConfiguracao("MOEDA_ESTRANGEIRA1")) ==
                                   U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido;
    item->FieldByName("VALOR_TOTAL").SetAsFloat(moedaDoPedido ? total : U_Geral::Arredonda(exato, 2));
}

// True when AlteraPreco is set and the order's CONDICAO_DESCONTO_ACRESCER is not 1. DBEdit2Exit
// then leaves the price alone, except where quantities are negotiated per item or the item has a
// campaign.
bool TF_DigitacaoPedidoDetalheProduto::PrecoDigitadoProtegido() {
    return AlteraPreco && Campo(Detalhe.MainTable, "CONDICAO_DESCONTO_ACRESCER") != 1;
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(rtl::TObject*) {
    db::TQuery* item = Item();
    vUnidadeMedida = Texto(item, "TIPO_UNIDADE_MEDIDA") == "U" ? "UN" : "KG";
    if (rtl::Trim(Codigo_Produto->Text()).empty() && Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    Old_quantidade = Campo(item, "QUANTIDADE");
}

// The shipped check comes first and may throw. An unchanged quantity then ends the handler, so
// passing through the field does not replace a price. A changed one fetches the price when
// quantities are negotiated per item or a campaign is set; failing that, a new item needs the
// auxiliary-quantity setting, a changed one an empty price, and both an unprotected price.
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(rtl::TObject*) {
    if (ActiveControl()) VerificaExpedicao();
    db::TQuery* item = Item();
    New_quantidade = Campo(item, "QUANTIDADE");
    if (!Editando(item) || Old_quantidade == New_quantidade) return;
    bool preenche;
    if (Lista()->vQtdeNegociadaPorItem)
        preenche = true;
    else if (Inserindo())
        preenche = Detalhe.vExigeInfQtdeAuxiliar == 1 && !PrecoDigitadoProtegido();
    else
        preenche = item->FieldByName("VALOR_UNITARIO").IsNull() && !PrecoDigitadoProtegido();
    if (preenche || Campo(item, "ID_CAMPANHA_FIFO") != 0)
        item->FieldByName("VALOR_UNITARIO").SetAsFloat(RetornaPrecoTabela(Texto(item, "CODIGO_PRODUTO")));
    Valor_Total();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(rtl::TObject*) {
    // Only the user's choice clears the quantity, not the row showing its value.
    if (ActiveControl() != dbRgTipoUnidadeMedida || !MainTable) return;
    // A figure in units has no meaning in kilos, so the quantity must be typed anew.
    if (Editando(Item())) Item()->FieldByName("QUANTIDADE").Clear();
}

// Leaving the group refreshes what depends on the unit: the quantity's format, the unit text and
// the averages. The product name is read again even when the row is not being edited, and the row
// is then put into edit to hold it.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(rtl::TObject*) {
    db::TQuery* item = Item();
    if (Editando(item)) {
        FormatoQuantidade(item);
        item->FieldByName("DESC_UNIDADE").SetAsString(Texto(item, "TIPO_UNIDADE_MEDIDA") == "P" ? "QUILOS" : "UNIDADE");
        CalculaMedia();
    }
    const rtl::Variant nome = DoProduto("DESCRICAO");
    if (!Editando(item)) item->Edit();
    item->FieldByName("NOME").SetValue(nome);
}

void TF_DigitacaoPedidoDetalheProduto::DedureDBRadioGroup2Click(rtl::TObject*) {
    if (!MainTable) return;
    if (DedureDBRadioGroup2->ItemIndex() == 0) {
        pnlItemPedidoQtdeAuxiliar->SetVisible(false);
    } else if (DedureDBRadioGroup2->ItemIndex() == 1) {
        if (ProcessoSimplificado())
            DedureDBRadioGroup2->SetEnabled(false);
        else
            pnlItemPedidoQtdeAuxiliar->SetVisible(Detalhe.vExigeInfQtdeAuxiliar == 1);
    }
}

// ---- saving and fast entry ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(rtl::TObject* Sender) {
    if (rtl::Trim(Codigo_Produto->Text()).empty()) {
        if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
        return;
    }
    // Runs outside the try, so an exception from it goes to the caller and the save is not begun.
    validaQuantidadeExpIndireta();
    Codigo_Produto->SetEnabled(true);
    Valor_Total();
    if (Campo(Item(), "ID_CAMPANHA_FIFO") == 0) PnlItemPedidoCampanhaFIFO->SetVisible(false);
    try {
        // The focused edit's exit still runs (a product typed and not left
        // brings its unit, shipping mode and price before the save).
        {
            // While this is set, AvancaProximoItem and DBEdit3Exit do not click save or new;
            // otherwise the exit handler run below would start a second save inside this one.
            // TFinally clears it also when the handler throws.
            SaidaDoNovo = true;
            const rtl::TFinally fim([this] { SaidaDoNovo = false; });
            ExecutaOnExit();
        }
        Grava();
        // The new row must exist before OnShow, as FormShow sets the form up from the current row
        // and has to find it inserting. FormShow also puts Gravou back to false.
        Novo();
        Gravou = true;
        if (OnShow) OnShow(Sender);
    } catch (const rtl::Exception&) {
        // The item stays in edit for the user to correct. The checks have
        // said why already (a silent abort); a database error is shown here,
        // once, and goes no further.
        Gravou = false;
        vcl::Application->HandleException(this);
        Estoque_Vendas(Campo(Item(), "CODIGO_PRODUTO"));
    }
}

// Moving the focus first makes the edit being left run its exit handler, so its value is in the
// item before the checks. If Gravou is set, the item has already been saved and the click ends
// without a second save.
void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(rtl::TObject* Sender) {
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    if (Gravou) return;
    if (rtl::Trim(Codigo_Produto->Text()).empty()) {
        vcl::MessageDlg("Informe os dados antes de gravar !", vcl::mtWarning, {vcl::mbOK}, 0);
        FocaEditAposMensagem();
        throw rtl::EAbort();
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Set before the save, so a click that arrives while the save runs is dropped. The handler
    // below takes it back on failure and rethrows the same exception, leaving it to the caller to
    // report.
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        if (!rtl::Trim(Codigo_Produto->Text()).empty()) Estoque_Vendas(Campo(Item(), "CODIGO_PRODUTO"));
        Gravou = false;
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(rtl::TObject* Sender) {
    // The close runs its checks before anything is discarded (FormClose).
    Saindo = true;
    TF_DetailGrid5::B_SairClick(Sender);
}

// Moves fast entry on by clicking Novo, which saves the item and opens the next. It acts only for
// a new item with a product and a price, and not while B_NovoClick is itself running the exits.
void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem(bool Avanca) {
    if (!Avanca || SaidaDoNovo || Item()->FieldByName("VALOR_UNITARIO").IsNull()) return;
    if (!rtl::Trim(Codigo_Produto->Text()).empty() && Codigo_Produto->Enabled() && Inserindo()) B_Novo->Click();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(rtl::TObject*) {
    Valor_Total();
    db::TQuery* item = Item();
    // The price is the last value of an item when discount and commission
    // are not asked and no export data follows; under "&Novo" the click
    // itself saves.
    if (SaidaDoNovo || Lista()->origem == "BO" || DBEdit5->Visible() || DBEdit1->Visible() ||
        Campo(item, "VALOR_UNITARIO") <= 0 || Campo(item, "QUANTIDADE") <= 0 || TabSheetExport->TabVisible())
        return;
    // AvancaProximoItem requires the product field to be enabled; it follows B_Produto here, so a
    // locked product stays locked.
    if (!Codigo_Produto->Enabled()) Codigo_Produto->SetEnabled(B_Produto->Enabled());
    if (EmEdicao())
        B_Grava->Click();
    else if (Inserindo())
        AvancaProximoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(rtl::TObject*) {
    Valor_Total();
    if (DBEdit1->Visible() || Campo(Item(), "VALOR_UNITARIO") <= 0) return;
    Codigo_Produto->SetEnabled(true);
    AvancaProximoItem(true);
}

// The commission is the last value when it is shown, so there is no further field to wait for;
// AvancaProximoItem still asks for a price.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(rtl::TObject*) {
    Valor_Total();
    Codigo_Produto->SetEnabled(true);
    AvancaProximoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, B_Produto, true);
    // Enter on an empty product ends the entry. KeyPreview goes off first, so FormKeyPress does
    // not get the same Enter and move the focus while the form is closing.
    if (Key == vcl::VK_RETURN && rtl::Trim(Codigo_Produto->Text()).empty()) {
        KeyPreview = false;
        B_Sair->Click();
    }
}

void TF_DigitacaoPedidoDetalheProduto::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    if (Key == 13) {
        // Enter reads a grid row by row.
        if (dynamic_cast<vcl::TDBGrid*>(ActiveControl()))
            foundation_detail::GridNextCell(ActiveControl());
        else
            TF_DetailGrid5::FormKeyPress(Sender, Key);
        // A grid read to its end lets Enter go on, and Enter never stops on
        // a radio group: its choice is made with the arrows.
        if (db::TDataSet* ds = foundation_detail::GridDataSet(ActiveControl()); ds && ds->Eof())
            SelectNext(ActiveControl(), true, true);
        // ActiveControl is asked again at each step, because the step before may have moved the
        // focus: a radio group reached by the base handler is passed over in the same key press.
        if (auto* radio = dynamic_cast<vcl::TCustomRadioGroup*>(ActiveControl())) SelectNext(radio, true, true);
    }
    // Queued messages are handled before the key press ends, so other handlers may run inside this
    // call.
    vcl::Application->ProcessMessages();
}

// ---- the order detail's view of this form ------------------------------------------------------------------------

namespace {

// Lets the order detail use the form through the TFormularioItem interface. It keeps only a
// pointer and reads the form's members at each call, so the answers are those of the item now
// shown.
class FormularioItem final : public TF_DigitacaoPedidoDetalhe::TFormularioItem {
public:
    explicit FormularioItem(TF_DigitacaoPedidoDetalheProduto* f) : form(f) {}
    bool Visivel() override { return form->Visible(); }
    std::string lbMedia() override { return form->lbMedia->Caption(); }
    void DefineLbMedia(const std::string& Texto) override { form->lbMedia->SetCaption(Texto); }
    double MediaQuantidade() override { return form->MediaQuantidade; }
    double MediaPeso() override { return form->MediaPeso; }
    double Quantidade() override { return form->Quantidade; }
    double xPeso() override { return form->xPeso; }
    int vVisualizaCriterioFat() override { return form->vVisualizaCriterioFat; }
    std::string vUnidadeMedida() override { return form->vUnidadeMedida; }
    void FocaEditAposMensagem() override { form->FocaEditAposMensagem(); }
    // Finds the edit by component name; an unknown name, a component that cannot hold the focus or
    // a disabled control is passed over silently.
    void Foca(const std::string& Edit) override {
        if (auto* c = dynamic_cast<vcl::TWinControl*>(form->FindComponent(Edit)); c && c->CanFocus()) c->SetFocus();
    }
    void validaTabelaPrecoItem() override { form->validaTabelaPrecoItem(); }
    void VerificaExpedicao() override { form->VerificaExpedicao(); }
    bool ValidaPermissaoUsuario(double Comissao) override { return form->ValidaPermissaoUsuario(Comissao); }
    db::TDataSet* Q_Estoque_venda() override { return form->Q_Estoque_venda; }
    void NovoRegistro(db::TQuery* Itens) override { form->NovoRegistro(Itens); }
    void AlteraRegistro(db::TQuery* Itens) override { form->AlteraRegistro(Itens); }
    void ExcluiRegistro(db::TQuery* Itens) override { form->ExcluiRegistro(Itens); }
    // Ends both objects. The adapter deletes itself, so it must be made with new, as
    // CriaFormularioItem does, and its pointer may not be used after this call.
    void Libera() override {
        form->Free();
        delete this;
    }

private:
    TF_DigitacaoPedidoDetalheProduto* form;
};

}  // namespace

namespace U_DigitacaoPedidoDetalheProduto {

// The caller receives only the adapter and ends it with Libera. The global is set once the
// constructor has returned, so code run during construction cannot reach this form through it.
TF_DigitacaoPedidoDetalhe::TFormularioItem* CriaFormularioItem(TF_DigitacaoPedidoDetalhe& Owner) {
    auto* form = new TF_DigitacaoPedidoDetalheProduto(Owner);
    F_DigitacaoPedidoDetalheProduto = form;
    return new FormularioItem(form);
}

}  // namespace U_DigitacaoPedidoDetalheProduto
