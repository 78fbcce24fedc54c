/*
 * Builds and runs the entry form for the order held by the returns assistant. The form has no
 * order query of its own and reaches the assistant's Q_Pedido through Pedido(). The constructor
 * creates the controls and helper queries; FormShow then reads the company's settings, the
 * customer, the credit and the connected user's agent, and shows, hides or locks fields
 * accordingly. PesquisaClick builds its lookups from those stored settings, so FormShow has to run
 * first. A value picked there goes into the order and then through the same exit handler as a
 * typed one.
 */
#include "billing/U_DevolucaoDigitacaoPedido.h"

#include <string>

#include "billing/U_AprovacaoTituloPagarDetalhe.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/detail/Devolucao.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

// The agent's discount rights and the customer's special-discount right.
struct Descontos {
    // All three start false, so an agent that isn't found has no discount rights.
    bool Promocional = false, Concedido = false, Especial = false;
};

}  // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    SetName("F_DevolucaoDigitacaoPedido");
    SetCaption("Digitação Pedido");
    Width = 900;
    Height = 620;
    ClearOnFree(F_DevolucaoDigitacaoPedido);
    CriaCabecalho();
    CriaItens();
    // The handlers are bound after the controls exist, because FormCreate and FormShow use them
    // without checking for null.
    OnCreate = rtl::Bind(this, &TF_DevolucaoDigitacaoPedido::FormCreate);
    OnShow = rtl::Bind(this, &TF_DevolucaoDigitacaoPedido::FormShow);
    OnClose = rtl::Bind(this, &TF_DevolucaoDigitacaoPedido::FormClose);
    B_Novo->OnClick = rtl::Bind(this, &TF_DevolucaoDigitacaoPedido::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &TF_DevolucaoDigitacaoPedido::B_GravaClick);
}

db::TQuery* TF_DevolucaoDigitacaoPedido::Pedido() const {
    // Turns a missing assistant into a clear message, so callers can use the result without a test
    // of their own. The query stays the assistant's; it must not be freed or replaced here.
    if (!F_DevolucaoMercadoriaAssistente) throw rtl::Exception("Assistente de devolução não está aberto.");
    return F_DevolucaoMercadoriaAssistente->Q_Pedido;
}

void TF_DevolucaoDigitacaoPedido::CriaCabecalho() {
    using namespace vcl;
    using Self = TF_DevolucaoDigitacaoPedido;
    // Unlike Pedido(), this accepts a missing assistant: the form can still be built, but its
    // edits then have no data source.
    db::TDataSource* ds = F_DevolucaoMercadoriaAssistente ? F_DevolucaoMercadoriaAssistente->DS_Pedido : nullptr;
    TPanel* cab = Make<TPanel>(this, this, "pnlCabecalho").Align(alTop).Height(220);
    int linha = 0;
    // Creates a label, a bound edit and, on request, a "..." button on the next of six rows, 34
    // pixels apart: linha 0 gives top 4, linha 5 gives 174, and linha 6 would start at 4 again.
    // The counter is shared by the calls, so it has to be reset before each new column or panel.
    auto campo = [&](TWinControl* pai, const char* nome, const char* campoBanco, const char* titulo,
                     TSpeedButton** botao, int esquerda) {
        const int topo = 4 + (linha % 6) * 34;
        Make<TLabel>(this, pai, std::string("lbl") + nome).Caption(titulo).Pos(esquerda, topo);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(esquerda + 150, topo, 110, 21).TabStop(true);
        e->SetDataSource(ds);
        e->SetDataField(campoBanco);
        e->OnKeyDown = rtl::Bind(this, &Self::CampoKeyDown);
        // The discount fields pass no button pointer, since they are typed and have no lookup.
        if (botao) {
            *botao = Make<TSpeedButton>(this, pai, std::string("bt") + (nome + 7)).Caption("...").Bounds(esquerda + 262, topo, 22, 21);
            (*botao)->OnClick = rtl::Bind(this, &Self::PesquisaClick);
        }
        ++linha;
        return e;
    };
    DBEditEmpresa = campo(cab, "DBEditEmpresa", "CODIGO_EMPRESA", "Empresa", &btEmpresa, 8);
    lblEmpresa = Make<TLabel>(this, cab, "lblRazaoEmpresa").Caption("").Pos(300, 8);
    DBEditCategoria = campo(cab, "DBEditCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", &btCategoria, 8);
    DBEditTabela = campo(cab, "DBEditTabela", "NUMERO_TABELA", "Tabela de Preço", &btNumeroTabela, 8);
    DBEditCondicao = campo(cab, "DBEditCondicao", "CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", &btCondicao, 8);
    DBEditEspecie = campo(cab, "DBEditEspecie", "ID_ESPECIE_COBRANCA", "Espécie Pagamento", &btEspecie, 8);
    DBEditCliente = campo(cab, "DBEditCliente", "CODIGO_ENTIDADE_CLIENTE", "Cliente", &btCliente, 8);
    linha = 0;
    DBEditRepresentante =
        campo(cab, "DBEditRepresentante", "CODIGO_ENTIDADE_REPRESENTANTE", "Agente", &btRepresentante, 440);
    // Section, team and region each get a panel of their own, so that FormShow can show or hide
    // label, edit and button in one step.
    pnlSecao = Make<TPanel>(this, cab, "pnlSecao").Bounds(440, 36, 440, 32);
    pnlEquipe = Make<TPanel>(this, cab, "pnlEquipe").Bounds(440, 70, 440, 32);
    pnlRegiao = Make<TPanel>(this, cab, "pnlRegiao").Bounds(440, 104, 440, 32);
    // Each panel holds a single field. Without the reset the next row would start at 38, below the
    // panel's 32 pixels, and the field would not be seen.
    linha = 0;
    DBEditSecao = campo(pnlSecao, "DBEditSecao", "ID_SECAO_COMERCIAL", "Seção", &btSecao, 0);
    linha = 0;
    DBEditEquipe = campo(pnlEquipe, "DBEditEquipe", "CODIGO_EQUIPE_VENDA", "Equipe de Venda", &btEquipe, 0);
    linha = 0;
    DBEditRegiao = campo(pnlRegiao, "DBEditRegiao", "SEQUENCIAL_REGIAO_VENDA", "Região de Venda", &btRegiao, 0);
    lblRegiao = Make<TLabel>(this, pnlRegiao, "lblNomeRegiao").Caption("").Pos(290, 4);
    cbDataEntrega = Make<TCheckBox>(this, cab, "cbDataEntrega").Caption("Data Entrega").Bounds(440, 142, 100, 17);
    DBEditDataEntrega = Make<TDBEdit>(this, cab, "DBEditDataEntrega").Bounds(590, 140, 110, 21).TabStop(true);
    DBEditDataEntrega->SetDataSource(ds);
    DBEditDataEntrega->SetDataField("DATA_ENTREGA");
    cbDataEntrega->OnClick = rtl::Bind(this, &Self::cbDataEntregaClick);

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    tsProdutos = Make<TTabSheet>(this, PageControl1, "tsProdutos").Caption("&Produtos");
    tsObservacoes = Make<TTabSheet>(this, PageControl1, "tsObservacoes").Caption("&Observações");
    tsDescontos = Make<TTabSheet>(this, PageControl1, "tsDescontos").Caption("Descontos");
    auto memo = [&](const char* nome, const char* campoBanco, const char* titulo, int topo) {
        Make<TLabel>(this, tsObservacoes, std::string("lbl") + nome).Caption(titulo).Pos(8, topo);
        TDBMemo* m = Make<TDBMemo>(this, tsObservacoes, nome).Bounds(8, topo + 18, 600, 60);
        m->SetDataSource(ds);
        m->SetDataField(campoBanco);
        return m;
    };
    DBMemoObservacao = memo("DBMemoObservacao", "OBSERVACAO", "Observação Expedição", 4);
    DBMemoObservacaoNota = memo("DBMemoObservacaoNota", "OBSERVACAO_NOTA", "Observação Faturamento", 90);
    Make<TLabel>(this, tsObservacoes, "lblMemoRomaneio").Caption("Observação Romaneio").Pos(8, 176);
    // A plain memo, not bound to the order as the two above are; its text doesn't follow the
    // order's row by itself.
    MemoRomaneio = Make<TMemo>(this, tsObservacoes, "MemoRomaneio").Bounds(8, 194, 600, 60);
    linha = 0;
    DBEditDescontoPromocional =
        campo(tsDescontos, "DBEditDescontoPromocional", "DESCONTO_PROMOCIONAL", "Desconto Promocional", nullptr, 8);
    DBEditDescontoEspecial =
        campo(tsDescontos, "DBEditDescontoEspecial", "DESCONTO_ESPECIAL", "Desconto Especial", nullptr, 8);
    DBEditDescontoDuplicata =
        campo(tsDescontos, "DBEditDescontoDuplicata", "DESCONTO_DUPLICATA", "Desconto Financeiro", nullptr, 8);
    B_Devolucao = Make<TButton>(this, cab, "B_Devolucao").Caption("&Devolução").Bounds(760, 180, 100, 25);
    B_Devolucao->OnClick = rtl::Bind(this, &Self::B_DevolucaoClick);

    // These handlers run when the user leaves a field. PesquisaClick calls the same ones directly,
    // so a change in any of them affects both ways of entering a value.
    DBEditEmpresa->OnExit = rtl::Bind(this, &Self::DBEditEmpresaExit);
    DBEditRegiao->OnExit = rtl::Bind(this, &Self::DBEditRegiaoExit);
    DBEditRepresentante->OnExit = rtl::Bind(this, &Self::DBEditRepresentanteExit);
    DBEditCliente->OnExit = rtl::Bind(this, &Self::DBEditClienteExit);
    DBEditSecao->OnExit = rtl::Bind(this, &Self::DBEditSecaoExit);
    DBEditCategoria->OnExit = rtl::Bind(this, &Self::DBEditCategoriaExit);
    DBEditTabela->OnExit = rtl::Bind(this, &Self::DBEditTabelaExit);
    DBEditCondicao->OnExit = rtl::Bind(this, &Self::DBEditCondicaoExit);
    DBEditEspecie->OnExit = rtl::Bind(this, &Self::DBEditEspecieExit);
    DBEditEquipe->OnExit = rtl::Bind(this, &Self::DBEditEquipeExit);

    Q_VerificaPermissao = billing_detail::ConsultaNomeada(this, "Q_VerificaPermissao", {
        "SELECT /*PRG #5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM KORVA_RH.FUNCIONARIO",
        "WHERE USERNAME = :USUARIO",
    });
    // Finds the customer by its entity code and counts its commercial sections; FormShow offers
    // the section field only when the count is above zero.
    Q_Cliente = billing_detail::ConsultaNomeada(this, "Q_Cliente", {
        "SELECT /*PRG #5122*/ E.ID_ENTIDADE, C.CGC_MATRIZ,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) tem_secao",
        "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE C",
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
        "   AND C.ID_ENTIDADE = E.ID_ENTIDADE",
    });
    // The inner select gives the sums their names so that the outer one can compute the balance
    // from them. The debt is the open value of unsettled titles plus that of the pre-dated
    // cheques. With a limit of 10,000, titles of 5,000, cheques of 1,000 and pending orders of
    // 1,500 the balance is 2,500. A null limit counts as 0, and the outer join keeps customers
    // without a situation.
    Q_Credito_Cliente = billing_detail::ConsultaNomeada(this, "Q_Credito_Cliente", {
        "SELECT /*PRG #5122*/ X.*, NVL(X.LIMITE_CREDITO, 0) - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO FROM (",
        "SELECT C.LIMITE_CREDITO,",
        "       NVL((SELECT SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)))",
        "              FROM KORVA_FIN.TITULO_RECEBER T",
        "             WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL), 0) +",
        "       NVL((SELECT SUM(KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(H.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)))",
        "              FROM KORVA_FIN.CHEQUE_PRE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) LIMITE_DEBITO,",
        "       C.LIMITE_PEDIDO, S.DESCRICAO,",
        "       NVL(KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO), 0)",
        "       PEDIDOS_PENDENTES",
        "  FROM KORVA_FIN.CLIENTE C, KORVA_FIN.SITUACAO_CLIENTE S",
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND S.SEQUENCIAL_SITUACAO_CLIENTE(+) = C.SEQUENCIAL_SITUACAO_CLIENTE) X",
    });
    DS_Credito_Cliente = Make<db::TDataSource>(this, "DS_Credito_Cliente");
    DS_Credito_Cliente->SetDataSet(Q_Credito_Cliente);
    // Display formats belong to the fields, so they are set again after each opening.
    Q_Credito_Cliente->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"LIMITE_CREDITO", "LIMITE_DEBITO", "PEDIDOS_PENDENTES", "SALDO"},
                                "#,###,###,##0.00");
    };
    // Items with unit type 'P' already carry their weight as the quantity; the others multiply it
    // by the product's weight. A quantity of 25 of type 'P' and 10 units of 2.5 each give 50
    // together. An order without items yields 0.
    Q_Peso = billing_detail::ConsultaNomeada(this, "Q_Peso", {
        "SELECT /*PRG #5122*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE",
        "                                  ELSE P.PESO_LIQUIDO * I.QUANTIDADE END), 0) PESO_BRUTO",
        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    });
    DS_Peso = Make<db::TDataSource>(this, "DS_Peso");
    DS_Peso->SetDataSet(Q_Peso);
}

void TF_DevolucaoDigitacaoPedido::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEditEmpresa;
    // Both flags start false at creation. FormShow reads Historico_Pedido, so a caller that wants
    // the history behaviour must set it after creating the form and before showing it.
    efetivado = false;
    Historico_Pedido = false;
}

int TF_DevolucaoDigitacaoPedido::VisualizarPedidos() const {
    // A closed query or an unknown user counts as no right. The callers read the number
    // differently: PesquisaClick takes anything but 0 as permission to see all regions, while
    // FormShow asks for exactly 1 before it unlocks the payment condition of an existing order.
    if (!Q_VerificaPermissao->Active() || Q_VerificaPermissao->IsEmpty()) return 0;
    return static_cast<int>(Num(Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS").Value()));
}

void TF_DevolucaoDigitacaoPedido::ReabreCredito() {
    // Reopens the credit query with the order's present customer, company and number. The figures
    // don't follow the order by themselves, so this has to be called again after one of the three
    // changes.
    db::TQuery* p = Pedido();
    Reabre(*Q_Credito_Cliente, {{"CODIGO_CLIENTE", p->FieldByName("CODIGO_CLIENTE").Value()},
                                {"CODIGO_EMPRESA", p->FieldByName("CODIGO_EMPRESA").Value()},
                                {"SEQUENCIAL_PEDIDO", p->FieldByName("SEQUENCIAL_PEDIDO").Value()}});
}

void TF_DevolucaoDigitacaoPedido::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    sair = false;
    db::TQuery* p = Pedido();
    MainTable = p;
    // The company of the return screen comes first when that screen exists; otherwise the order's
    // own is used.
    const double empresa = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->Empresa() : Num(p->FieldByName("CODIGO_EMPRESA").Value());
    // 1. The company's order-entry settings.
    auto par = Consulta({"SELECT FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO FROM KORVA_VEN.PARAMETROS",
                         " WHERE CODIGO_EMPRESA = :empresa"},
                        {{"empresa", rtl::Variant(empresa)}});
    par->Open();
    // Without a settings row the category filter is 0, which lists the agent's categories, and the
    // entry filter is empty, which shows the region panel below.
    vFiltroCategoriaVenda = par->IsEmpty() ? 0 : static_cast<int>(Num(par->Fields(0).Value()));
    vFiltro_digitacao_pedido = par->IsEmpty() ? std::string() : rtl::VarToStr(par->Fields(1).Value());
    // Exactly one of the two panels is visible: "E" works by sales team, any other value by
    // region.
    pnlEquipe->SetVisible(vFiltro_digitacao_pedido == "E");
    pnlRegiao->SetVisible(vFiltro_digitacao_pedido != "E");
    // A value of 1 makes the price table lookup keep to the order's company.
    tabela_preco_descentralizada = static_cast<int>(
        Num(Valor({"SELECT TABELA_PRECO_DESCENTRALIZADA FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"},
                  {{"empresa", p->FieldByName("CODIGO_EMPRESA").Value()}})));
    LimiteItensPedido = static_cast<int>(Num(U_KORVA::RetornaConfiguracao("LIMITE_ITENS_PEDIDO")));
    // 2. Delivery date and discounts.
    const bool inserindo = p->State() == db::dsInsert;
    // A new order hides the discounts tab and skips the reading of rights; an existing one first
    // sets the delivery check box from its stored date.
    if (inserindo) {
        tsDescontos->SetTabVisible(false);
    } else {
        cbDataEntrega->SetChecked(!p->FieldByName("DATA_ENTREGA").IsNull());
        AjustaDescontos();
    }
    // The null Sender asks only for the field to be brought in line with the check box. With a
    // real Sender the handler would also move the focus, which isn't wanted while the form is
    // being shown.
    cbDataEntregaClick(nullptr);
    // 3. The customer, credit, items, rights and weight.
    pnlSecao->SetVisible(false);
    // The section panel was hidden just before and returns only for an order being edited or
    // inserted whose customer is found and has sections.
    Reabre(*Q_Cliente, {{"CODIGO_ENTIDADE", p->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value()}});
    if ((p->State() == db::dsEdit || inserindo) && !Q_Cliente->IsEmpty())
        pnlSecao->SetVisible(Num(Q_Cliente->FieldByName("TEM_SECAO").Value()) > 0);
    ReabreCredito();
    AbreItens();
    // The rights must be loaded before step 5: until this query is open, VisualizarPedidos()
    // answers 0 and the payment condition of an existing order would stay locked.
    Reabre(*Q_VerificaPermissao, {{"USUARIO", rtl::Variant(U_KORVA::RetornaUsuario())}});
    // 4. The price table is chosen only for customers without their own.
    const bool semTabela = p->FieldByName("TABELA_CLIENTE").IsNull();
    // Edit and button are switched together, because F3 in CampoKeyDown looks at the button's
    // state and not at the edit's.
    DBEditTabela->SetEnabled(semTabela);
    btNumeroTabela->SetEnabled(semTabela);
    // 5. The payment condition.
    const bool condicao = inserindo || VisualizarPedidos() == 1;
    DBEditCondicao->SetEnabled(condicao);
    btCondicao->SetEnabled(condicao);
    // 6.
    B_Devolucao->SetVisible(Historico_Pedido);
    B_Devolucao->SetEnabled(Historico_Pedido);
    // 7. The billing unit columns.
    const bool criterio = Num(Valor({"SELECT /*PRG# 271*/ habilita_criterio_faturamento FROM korva_ven.parametros",
                                     " WHERE codigo_empresa = :empresa"},
                                    {{"empresa", p->FieldByName("CODIGO_EMPRESA").Value()}})) == 1;
    // The columns are found by field name, so their order in the grid can change without touching
    // this loop.
    for (int i = 0; i < DBGridItens->Columns.Count(); ++i) {
        vcl::TColumn* c = DBGridItens->Columns[i];
        if (c->FieldName == "UNIDADE_MEDIDA_FATURAMENTO" || c->FieldName == "QUANTIDADE_FATURAMENTO" ||
            c->FieldName == "VALOR_UNITARIO_FATURAMENTO")
            c->Visible = criterio;
    }
    // 8. The connected user's agent.
    auto ag = Consulta({"SELECT E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA",
                        "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E, KORVA_RH.FUNCIONARIO F",
                        " WHERE F.USERNAME = USER AND E.ID_ENTIDADE = F.ID_ENTIDADE AND R.ID_ENTIDADE = E.ID_ENTIDADE"});
    ag->Open();
    // A user who is linked to an agent is treated as an agent entering orders; the step below
    // depends on this flag and on the entry filter.
    vRepresentanteDigitando = !ag->IsEmpty();
    vCodigoRepresentanteConectado = vRepresentanteDigitando ? Num(ag->Fields(0).Value()) : 0;
    vTipoRepresentante = vRepresentanteDigitando ? rtl::VarToStr(ag->Fields(2).Value()) : std::string();
    if (vRepresentanteDigitando) {
        if (vFiltro_digitacao_pedido == "E") {
            // Only a new order takes over the connected agent. An existing one keeps the agent it
            // was saved with, even when another agent opens it.
            if (inserindo) {
                p->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(ag->Fields(0).Value());
                p->FieldByName("CODIGO_REPRESENTANTE").SetValue(ag->Fields(1).Value());
                p->FieldByName("NOME_FANTASIA_REPRESENTANTE").SetValue(ag->Fields(3).Value());
            }
            // Types "S" and "G" may choose another agent; with any other type the field is
            // read-only and its lookup is disabled, which also stops F3.
            const bool livre = vTipoRepresentante == "S" || vTipoRepresentante == "G";
            DBEditRepresentante->ReadOnly = !livre;
            btRepresentante->SetEnabled(livre);
        }
    } else {
        // A user without an agent starts a new order with the three agent fields empty and picks
        // one by hand.
        if (inserindo)
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"})
                p->FieldByName(c).Clear();
        DBEditRepresentante->ReadOnly = false;
    }
}

void TF_DevolucaoDigitacaoPedido::AjustaDescontos() {
    // Discount rights come from the order's agent, not from the connected user, so the result
    // depends on the order's current CODIGO_REPRESENTANTE and CODIGO_CLIENTE.
    db::TQuery* p = Pedido();
    auto ag = Consulta({"SELECT DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL FROM KORVA_FIN.REPRESENTANTE",
                        " WHERE CODIGO_REPRESENTANTE = :agente"},
                       {{"agente", p->FieldByName("CODIGO_REPRESENTANTE").Value()}});
    ag->Open();
    Descontos d;
    if (!ag->IsEmpty()) {
        d.Promocional = Num(ag->Fields(0).Value()) == 1;
        d.Concedido = Num(ag->Fields(1).Value()) == 1;
        d.Especial = Num(ag->Fields(2).Value()) == 1;
    }
    const bool permite = Num(Valor({"SELECT PERMITIR_DESCONTO_ESPECIAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c"},
                                   {{"c", p->FieldByName("CODIGO_CLIENTE").Value()}})) == 1;
    // The special discount needs both sides: the agent's right and the customer's permission. The
    // other two depend on the agent alone.
    const bool especial = permite && d.Especial;
    const bool mostra = d.Promocional || d.Concedido || especial;
    tsDescontos->SetTabVisible(mostra);
    // Without any right the tab is hidden and the fields are left untouched.
    if (!mostra) return;
    const bool editando = p->State() == db::dsEdit || p->State() == db::dsInsert;
    auto ajusta = [&](vcl::TDBEdit* e, const char* campo, bool visivel) {
        e->SetVisible(visivel);
        // A discount that may not be given is set to zero as well as hidden, or it would still
        // count unseen. The write is limited to edit and insert states, since a dataset that is
        // only browsing refuses it.
        if (!visivel && editando) p->FieldByName(campo).SetAsFloat(0);
    };
    ajusta(DBEditDescontoPromocional, "DESCONTO_PROMOCIONAL", d.Promocional);
    ajusta(DBEditDescontoDuplicata, "DESCONTO_DUPLICATA", d.Concedido);
    ajusta(DBEditDescontoEspecial, "DESCONTO_ESPECIAL", especial);
}

// Keeps the date field in step with the check box. FormShow calls it with a null Sender to set the
// state alone; a click by the user also moves the focus.
void TF_DevolucaoDigitacaoPedido::cbDataEntregaClick(rtl::TObject* Sender) {
    db::TQuery* p = Pedido();
    DBEditDataEntrega->SetEnabled(cbDataEntrega->Checked());
    if (cbDataEntrega->Checked()) {
        if (Sender && DBEditDataEntrega->CanFocus()) DBEditDataEntrega->SetFocus();
        return;
    }
    // An unchecked box means no delivery date, so a stored one is removed. The test for null
    // avoids marking the order as changed when there is nothing to clear.
    if ((p->State() == db::dsEdit || p->State() == db::dsInsert) && !p->FieldByName("DATA_ENTREGA").IsNull())
        p->FieldByName("DATA_ENTREGA").Clear();
    if (!Sender) return;
    // After the box is cleared the focus skips the disabled date field and goes to the agent on a
    // new order or to the category on an existing one.
    vcl::TWinControl* proximo = p->State() == db::dsInsert ? static_cast<vcl::TWinControl*>(DBEditRepresentante)
                                                           : static_cast<vcl::TWinControl*>(DBEditCategoria);
    if (proximo->CanFocus()) proximo->SetFocus();
}

// ---- lookups ----------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    // Pairs each edit with its lookup button, so that F3 can serve them all in one loop. A new
    // field with a lookup needs a row here, or the key does nothing in it.
    const struct {
        vcl::TDBEdit* Campo;
        vcl::TSpeedButton* Botao;
    } pares[] = {{DBEditEmpresa, btEmpresa},     {DBEditSecao, btSecao},       {DBEditCategoria, btCategoria},
                 {DBEditTabela, btNumeroTabela}, {DBEditCondicao, btCondicao}, {DBEditEspecie, btEspecie},
                 {DBEditCliente, btCliente},     {DBEditRepresentante, btRepresentante},
                 {DBEditEquipe, btEquipe},       {DBEditRegiao, btRegiao}};
    // Enter on the payment kind goes straight to adding items through that button's click.
    if (Key == vcl::VK_RETURN && Sender == DBEditEspecie) {
        B_AdicionaItens->Click();
        return;
    }
    if (Key == vcl::VK_ESCAPE && Sender == DBEditCliente) {
        if (DBEditRepresentante->CanFocus()) DBEditRepresentante->SetFocus();
        return;
    }
    if (Key != vcl::VK_F3) return;
    // F3 follows the button's enabled state, so a lookup locked by FormShow can't be opened from
    // the keyboard either.
    for (const auto& par : pares)
        if (par.Campo == Sender && par.Botao->Enabled()) par.Botao->Click();
}

void TF_DevolucaoDigitacaoPedido::PesquisaClick(rtl::TObject* Sender) {
    db::TQuery* p = Pedido();
    // The lookup takes finished SQL text without parameters, so codes are put into it as literals.
    // Going through Num makes each one a number before it becomes text.
    auto n = [&](const char* c) { return rtl::FloatToStr(Num(p->FieldByName(c).Value())); };
    const bool todas = VisualizarPedidos() != 0;
    const std::string empresa = n("CODIGO_EMPRESA");
    // Stays empty unless price tables are kept per company, which lets the price table branch
    // append it without a test.
    const std::string daEmpresa = tabela_preco_descentralizada == 1 ? " AND T.CODIGO_EMPRESA = " + empresa : "";
    std::string sql;
    // Each branch sets the SQL, the target edit and its exit handler together; coluna tells which
    // column of the result is returned and is 1 unless a branch changes it.
    int coluna = 1;
    vcl::TDBEdit* campo = nullptr;
    void (TF_DevolucaoDigitacaoPedido::*saida)(rtl::TObject*) = nullptr;
    // Each list tags its rows (R the agent's, C the customer's) and carries
    // the link's default mark, which the combined filters sort by.
    const std::string doAgente = "SELECT CR.SEQUENCIAL_CATEGORIA_PEDIDO, 'R' TIPO, NVL(CR.\"DEFAULT\", 0) PADRAO "
                                 "FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR "
                                 "WHERE CR.CODIGO_REPRESENTANTE = " + n("CODIGO_REPRESENTANTE");
    // Has the same three columns as the agent's list, because the two can be joined by UNION; a
    // column added to one must be added to the other.
    const std::string doCliente = "SELECT CC.SEQUENCIAL_CATEGORIA_PEDIDO, 'C' TIPO, NVL(CC.\"DEFAULT\", 0) PADRAO "
                                  "FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CC "
                                  "WHERE CC.CODIGO_CLIENTE = " + n("CODIGO_CLIENTE");
    if (Sender == btEmpresa) {
        sql = "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA "
              "WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1";
        campo = DBEditEmpresa, saida = &TF_DevolucaoDigitacaoPedido::DBEditEmpresaExit;
    } else if (Sender == btRegiao) {
        // A user without the right to see all orders gets only the regions assigned to them.
        sql = todas ? "SELECT SEQUENCIAL_REGIAO_VENDA \"Código\", NOME \"Região\" FROM KORVA_FIN.REGIAO_VENDA"
                    : "SELECT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Região\" FROM KORVA_FIN.REGIAO_VENDA R, "
                      "KORVA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND "
                      "U.USUARIO = USER";
        campo = DBEditRegiao, saida = &TF_DevolucaoDigitacaoPedido::DBEditRegiaoExit;
    } else if (Sender == btRepresentante) {
        // With the "R" filter agents come from the order's region, further limited to the user's
        // own regions when the right is missing. Otherwise they come from the teams the user
        // belongs to. DISTINCT is needed there because one agent can sit in several of those
        // teams, and a team code of "0" means that no single team was chosen.
        const std::string equipe = CodigoEquipe(p->FieldByName("CODIGO_EQUIPE_VENDA").Value());
        if (vFiltro_digitacao_pedido == "R")
            sql = "SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Agente\" FROM KORVA_FIN.REPRESENTANTE R, "
                  "KORVA_VEN.ENTIDADE E, KORVA_FIN.REGIAO_REPRESENTANTE RR WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND "
                  "RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_VENDA = " +
                  n("SEQUENCIAL_REGIAO_VENDA") +
                  (todas ? "" : " AND RR.SEQUENCIAL_REGIAO_VENDA IN (SELECT SEQUENCIAL_REGIAO_VENDA FROM "
                                "KORVA_FIN.REGIAO_USUARIO WHERE USUARIO = USER)");
        else
            sql = "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Agente\" FROM KORVA_FIN.REPRESENTANTE R, "
                  "KORVA_VEN.ENTIDADE E, KORVA_VEN.EQUIPE_VENDA_MEMBRO M, KORVA_VEN.EQUIPE_VENDA_USUARIO U, "
                  "KORVA_VEN.EQUIPE_VENDA V WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND M.CODIGO_REPRESENTANTE = "
                  "R.CODIGO_REPRESENTANTE AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER AND "
                  "V.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA" +
                  (equipe != "0" ? " AND V.CODIGO_EQUIPE_VENDA = " + rtl::QuotedStr(equipe) : std::string());
        campo = DBEditRepresentante, saida = &TF_DevolucaoDigitacaoPedido::DBEditRepresentanteExit;
    } else if (Sender == btCliente) {
        // The customer list narrows with what the order already holds: by agent once one is set,
        // and by region only under the "R" filter. With no agent the limit is left out, since
        // comparing with 0 would look for an agent of that number.
        sql = "SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Cliente\", C.RAZAO_SOCIAL \"Razão Social\" FROM "
              "KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE_REPRESENTANTE CR WHERE E.ID_ENTIDADE = "
              "C.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE" +
              (Num(p->FieldByName("CODIGO_REPRESENTANTE").Value()) != 0
                   ? " AND CR.CODIGO_REPRESENTANTE = " + n("CODIGO_REPRESENTANTE")
                   : std::string()) +
              (vFiltro_digitacao_pedido == "R" ? " AND C.SEQUENCIAL_REGIAO_VENDA = " + n("SEQUENCIAL_REGIAO_VENDA")
                                               : std::string()) +
              " ORDER BY E.FANTASIA";
        campo = DBEditCliente, saida = &TF_DevolucaoDigitacaoPedido::DBEditClienteExit;
    } else if (Sender == btSecao) {
        sql = "SELECT S.ID_SECAO_COMERCIAL \"Código\", S.DESCRICAO \"Seção\" FROM KORVA_VEN.SECAO_COMERCIAL S, "
              "KORVA_VEN.SECAO_COMERCIAL_CLIENTE SC WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND "
              "SC.CODIGO_CLIENTE = " + n("CODIGO_CLIENTE");
        campo = DBEditSecao, saida = &TF_DevolucaoDigitacaoPedido::DBEditSecaoExit;
    } else if (Sender == btCategoria) {
        const int filtro = vFiltroCategoriaVenda;
        // Filter 0 lists the agent's categories and 1 the customer's; any other value joins both
        // lists.
        const std::string listas = filtro == 0 ? doAgente : filtro == 1 ? doCliente : doAgente + " UNION " + doCliente;
        // Under filter 2 descending type puts the agent's rows ('R') before the customer's ('C'),
        // with the default marks first. Filter 3 sorts the type upwards, so the customer's rows
        // come first. The rest go by category number, newest number on top.
        const char* ordem = filtro == 2   ? "L.TIPO DESC, L.PADRAO DESC, C.SEQUENCIAL_CATEGORIA_PEDIDO DESC"
                            : filtro == 3 ? "L.TIPO, L.PADRAO, C.SEQUENCIAL_CATEGORIA_PEDIDO DESC"
                                          : "C.SEQUENCIAL_CATEGORIA_PEDIDO DESC";
        // A category with PERMISSAO_EMPRESA 1 appears only when it is linked to the order's
        // company; with 0 it is open to all companies.
        sql = "SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\" FROM "
              "KORVA_VEN.CATEGORIA_PEDIDO C, (" + listas + ") L WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = "
              "L.SEQUENCIAL_CATEGORIA_PEDIDO AND ((C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM "
              "KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA E WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
              "AND E.CODIGO_EMPRESA = " + empresa + ")) OR C.PERMISSAO_EMPRESA = 0) ORDER BY " + ordem;
        campo = DBEditCategoria, saida = &TF_DevolucaoDigitacaoPedido::DBEditCategoriaExit;
    } else if (Sender == btNumeroTabela) {
        sql = "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\" FROM KORVA_VEN.TABELA_PRECO T, "
              "KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
              "AND TR.CODIGO_REPRESENTANTE = " + n("CODIGO_REPRESENTANTE") + " AND NVL(T.CANCELADO, 0) <> 1" +
              daEmpresa;
        // This list shows the description first, so the number to be returned is in column 2.
        coluna = 2;
        campo = DBEditTabela, saida = &TF_DevolucaoDigitacaoPedido::DBEditTabelaExit;
    } else if (Sender == btCondicao) {
        // Payment conditions hang on the customer's situation and not on the customer directly, so
        // a customer without a situation gets an empty list.
        sql = "SELECT P.CODIGO_CONDICAO_PAGAMENTO \"Código\", P.DESCRICAO \"Descrição\" FROM "
              "KORVA_VEN.CONDICAO_PAGAMENTO P, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C WHERE "
              "S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO AND S.SEQUENCIAL_SITUACAO_CLIENTE = "
              "C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = " + n("CODIGO_CLIENTE");
        campo = DBEditCondicao, saida = &TF_DevolucaoDigitacaoPedido::DBEditCondicaoExit;
    } else if (Sender == btEspecie) {
        const std::string tipo = "DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', "
                                 "'À Vista', E.TIPO) \"Tipo\"";
        // The flag decides whose payment kinds are offered: those linked to the customer when it
        // is 1, otherwise those linked to the agent.
        sql = especie_pagamento_cliente == 1
                  ? "SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", " + tipo +
                        " FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.ESPECIE_COBRANCA_CLIENTE X WHERE "
                        "X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND X.CODIGO_CLIENTE = " + n("CODIGO_CLIENTE")
                  : "SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", " + tipo +
                        " FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.ESPECIE_COBRANCA_REPRES X WHERE "
                        "X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND X.CODIGO_REPRESENTANTE = " +
                        n("CODIGO_REPRESENTANTE");
        campo = DBEditEspecie, saida = &TF_DevolucaoDigitacaoPedido::DBEditEspecieExit;
    } else if (Sender == btEquipe) {
        sql = "SELECT V.CODIGO_EQUIPE_VENDA \"Código\", V.DESCRICAO \"Descrição\" FROM KORVA_VEN.EQUIPE_VENDA V, "
              "KORVA_VEN.EQUIPE_VENDA_USUARIO U WHERE U.ID_EQUIPE_VENDA = V.ID_EQUIPE_VENDA AND U.USERNAME = USER "
              "ORDER BY V.DESCRICAO";
        campo = DBEditEquipe, saida = &TF_DevolucaoDigitacaoPedido::DBEditEquipeExit;
    }
    // A Sender that matches none of the buttons leaves the target null, and nothing is opened.
    if (!campo) return;
    const rtl::Variant v = F_PesquisaGlobal2->Open(sql, coluna, 1, 4, pgWordSearch);
    // Leaving the lookup without a choice ends here, before Edit, so looking alone doesn't put the
    // order into edit state.
    if (v.IsNullOrEmpty()) return;
    // An order that is only being browsed must enter edit state before a field can be set; one
    // already in edit or insert stays as it is.
    if (p->State() != db::dsEdit && p->State() != db::dsInsert) p->Edit();
    // The target field's name comes from the edit itself, so this write follows the binding made
    // in CriaCabecalho. Setting the field from code doesn't fire OnExit, which is why the handler
    // is then called by hand.
    p->FieldByName(campo->DataField()).SetValue(v);
    (this->*saida)(campo);
}
