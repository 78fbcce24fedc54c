// The price release dialog: its controls on the holder's release row, the
// code lookups and their exits, the suggestions of table, condition and
// commercial agreement, the opening from an order item, the table-price
// refresh, the early band warning and the commission and cost switches.
#include "sales/U_LiberacaoPrecoDetalhe.h"

#include <cmath>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "sales/U_LiberacaoPreco.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using vcl::Make;

namespace {

using pedido_detalhe::Campo;
using pedido_detalhe::Texto;

// The holder's data source as the dialog's controls name it across forms;
// the dialog's own holder when no form of that name is shown.
db::TDataSource* FonteDaLiberacao(TF_LiberacaoPreco& segurador) {
    // The name is split at its dot: with the dot at index 16, the first 16 characters name the
    // form and what follows index 16 names the component. The form is looked up first, then the
    // data source inside it.
    constexpr std::string_view kFonte = "F_LiberacaoPreco.DS_MainTable";
    const size_t ponto = kFonte.find('.');
    if (vcl::TCustomForm* f = vcl::Screen->FindForm(kFonte.substr(0, ponto)))
        if (auto* ds = f->Find<db::TDataSource>(kFonte.substr(ponto + 1))) return ds;
    // Reached in two cases: no form of that name is found, or the form found has no data source of
    // that name. The controls therefore always get a source to bind to.
    return segurador.DS_MainTable;
}

// Captions are created without a component name. VCL names must be unique within an owner, so
// unnamed labels can be added freely, and the few that code must reach later are kept in a field
// instead.
vcl::TLabel* Rotulo(rtl::TComponent* owner, vcl::TWinControl* parent, const char* caption, int left, int top) {
    return Make<vcl::TLabel>(owner, parent, "").Caption(caption).Pos(left, top);
}

// Works for any control that offers SetDataSource and SetDataField directly, which is why the
// edits, texts, date edit and check boxes share it. The height is fixed at 21; a control that
// binds through a DataBinding object has to be built by hand.
template <class T>
T* Ligado(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, db::TDataSource* ds, const char* field,
          int left, int top, int width) {
    T* c = Make<T>(owner, parent, name).Bounds(left, top, width, 21).Get();
    c->SetDataSource(ds);
    c->SetDataField(field);
    return c;
}

// The two values are the text forms of the 1 and 0 kept in the numeric switch fields. The handlers
// compare the same fields with 1, so changing the values here would break those tests.
vcl::TDBCheckBox* Marca(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, db::TDataSource* ds,
                        const char* field, const char* caption, int left, int top) {
    auto* c = Ligado<vcl::TDBCheckBox>(owner, parent, name, ds, field, left, top, 160);
    c->SetCaption(caption);
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    return c;
}

// A key as the lookups write it into their text.
std::string Numero(db::TDataSet* ds, const char* campo) { return rtl::FloatToStr(Campo(ds, campo)); }

}  // namespace

// The dialog keeps a reference to its holder, not a copy, so the holder must outlive it. Controls
// are created first, then the queries, and the events are bound last, so no handler can run before
// the controls and queries it uses exist.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(rtl::TComponent* AOwner, TF_LiberacaoPreco& Segurador)
    : TCF_LiberacaoPrecoDetalhe(AOwner), Holder(Segurador) {
    using namespace vcl;
    SetName("F_LiberacaoPrecoDetalhe");
    Position = poScreenCenter;
    ClientWidth = 620;
    ClientHeight = 430;
    db::TDataSource* ds = FonteDaLiberacao(Holder);

    // Panel1 and Panel2 dock to the top in creation order and take 200 + 44 of the 430 client
    // height, which leaves at most 186 for Panel3. The agreement box there ends at 120 + 60 = 180,
    // so little room remains below it.
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(200);
    // A code edit with its search button and the name it finds.
    auto codigo = [&](const char* rotulo, int top, TDBEdit*& edit, const char* nomeEdit, const char* campo,
                      TSpeedButton*& botao, const char* nomeBotao, const char* hint, TDBText*& texto,
                      const char* nomeTexto, const char* campoTexto) {
        // Each row is placed from its edit's top: the caption 16 above, the button beside it, the
        // found name 4 lower to sit on the text line. For top 20 that gives 4, 20 and 24. The last
        // row, at 178, ends at 199, just inside the panel's 200.
        Rotulo(this, Panel1, rotulo, 8, top - 16);
        edit = Ligado<TDBEdit>(this, Panel1, nomeEdit, ds, campo, 8, top, 80);
        botao = Make<TSpeedButton>(this, Panel1, nomeBotao).Bounds(90, top, 22, 21).Hint(hint);
        texto = Ligado<TDBText>(this, Panel1, nomeTexto, ds, campoTexto, 116, top + 4, 300);
    };
    // The edits hold the code the user types, such as CODIGO_ENTIDADE_REPRESENTANTE, not the key
    // the release is checked by, CODIGO_REPRESENTANTE. The key and the name shown beside it are
    // filled by the edit's exit handler, so code that sets a typed field must run that handler
    // too.
    codigo("Representante", 20, DBEdit3, "DBEdit3", "CODIGO_ENTIDADE_REPRESENTANTE", SpeedButton2, "SpeedButton2",
           "Pesquisa Representantes", DBText3, "DBText3", "Representante");
    codigo("Cliente", 60, DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_CLIENTE", SpeedButton8, "SpeedButton8",
           "Pesquisa Clientes", DBText1, "DBText1", "Cliente");
    codigo("Tabela de Preço", 100, DBEdit5, "DBEdit5", "Número Tabela", SpeedButton3, "SpeedButton3",
           "Pesquisa Tabela de Preços", DBText5, "DBText5", "Tabela Preço");
    codigo("Condição", 140, DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", SpeedButton4, "SpeedButton4",
           "Pesquisa Condições de Pagamento", DBText6, "DBText6", "Condição Pagamento");
    codigo("Produto", 178, DBEdit2, "DBEdit2", "CODIGO_PRODUTO", SpeedButton1, "SpeedButton1", "Pesquisa Produtos",
           DBText2, "DBText2", "Produto");
    Rotulo(this, Panel1, "Data", 430, 4);
    DedureDBDateTimeEdit1 = Ligado<TDBDateEdit>(this, Panel1, "DedureDBDateTimeEdit1", ds, "Data", 430, 20, 100);
    DedureDBDateTimeEdit1->DisplayFormat = "dd/mm/yyyy";
    ckhLiberarRede = Marca(this, Panel1, "ckhLiberarRede", ds, "REDE", "Liberar Rede", 430, 60);

    Panel2 = Make<TPanel>(this, this, "Panel2").Align(alTop).Height(44);
    Rotulo(this, Panel2, "Quantidade Prevista", 8, 4);
    DBEdit9 = Ligado<TDBEdit>(this, Panel2, "DBEdit9", ds, "PESO_MINIMO_LIBERACAO", 8, 20, 100);

    Panel3 = Make<TPanel>(this, this, "Panel3").Align(alClient);
    Rotulo(this, Panel3, "Preço Anterior", 8, 4);
    DBText4 = Ligado<TDBText>(this, Panel3, "DBText4", ds, "Preço Anterior", 8, 20, 100);
    lblPrecoLiberado = Rotulo(this, Panel3, "Preço Liberado", 120, 4);
    DBEdit4 = Ligado<TDBEdit>(this, Panel3, "DBEdit4", ds, "Preço Liberado", 120, 20, 100);
    Rotulo(this, Panel3, "Comissão", 232, 4);
    DBEdit7 = Ligado<TDBEdit>(this, Panel3, "DBEdit7", ds, "COMISSAO", 232, 20, 80);
    DedureDBCheckBox1 = Marca(this, Panel3, "DedureDBCheckBox1", ds, "ALTERA_COMISSAO", "Altera Comissão", 320, 22);
    Rotulo(this, Panel3, "Preço Custo Anterior", 8, 48);
    DBText8 = Ligado<TDBText>(this, Panel3, "DBText8", ds, "PRECO_CUSTO_ANTERIOR", 8, 64, 100);
    Rotulo(this, Panel3, "Preço Custo Liberado", 120, 48);
    DBEdit8 = Ligado<TDBEdit>(this, Panel3, "DBEdit8", ds, "PRECO_CUSTO_LIBERADO", 120, 64, 100);
    // This control binds through DataBinding and takes its checked values as numbers, so neither
    // Ligado nor Marca can build it. The values 1 and 0 still have to match the test in
    // cxDBCheckBox1Click.
    cxDBCheckBox1 = Make<TcxDBCheckBox>(this, Panel3, "cxDBCheckBox1").Bounds(232, 66, 160, 21);
    cxDBCheckBox1->Properties.Caption = "Altera Preço Custo";
    cxDBCheckBox1->Properties.ValueChecked = 1;
    cxDBCheckBox1->Properties.ValueUnchecked = 0;
    cxDBCheckBox1->DataBinding.SetDataSource(ds);
    cxDBCheckBox1->DataBinding.SetDataField("ALTERA_PRECO_CUSTO");
    DBChk_VendaLiberada = Marca(this, Panel3, "DBChk_VendaLiberada", ds, "VENDA_LIBERADA", "Forçar Venda Liberada", 8, 92);
    DBChk_VendaLiberada->Hint =
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços";
    Rotulo(this, Panel3, "Usuário Liberação", 232, 92);
    DBText7 = Ligado<TDBText>(this, Panel3, "DBText7", ds, "Usuário Liberação", 340, 92, 150);
    // The box starts hidden and is shown only by CarregaAcordoComercial when an agreement is
    // found, so its labels need no initial text.
    gbAcordoComercial = Make<TGroupBox>(this, Panel3, "gbAcordoComercial").Caption("Acordo Comercial")
                            .Bounds(8, 120, 400, 60).Visible(false);
    Rotulo(this, gbAcordoComercial, "Desconto Fixo", 8, 16);
    dblblDescontoFixo = Make<TLabel>(this, gbAcordoComercial, "dblblDescontoFixo").Pos(90, 16);
    Rotulo(this, gbAcordoComercial, "%", 140, 16);
    Rotulo(this, gbAcordoComercial, "Valor Tabela", 160, 16);
    lblVlrValorTabela = Make<TLabel>(this, gbAcordoComercial, "lblVlrValorTabela").Pos(240, 16);
    chkDescontoAcrescido = Make<TCheckBox>(this, gbAcordoComercial, "chkDescontoAcrescido").Caption("Desconto Acrescido")
                               .Bounds(8, 36, 160, 17);
    // The box only displays the agreement's own flag; the user must not be able to change it here,
    // because nothing writes it back.
    chkDescontoAcrescido->SetEnabled(false);

    Q_Entidade = Make<db::TQuery>(this, "Q_Entidade");
    pedido_detalhe::Sql(*Q_Entidade, {"SELECT ID_ENTIDADE", "FROM KORVA_VEN.ENTIDADE", "WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"});
    // A null key in an agreement is replaced by the parameter, so it matches; a null parameter
    // counts as 0 and so meets only agreements whose key is null or 0. The sort puts filled keys
    // before null ones, company first: an agreement for company 3 without a customer beats one for
    // customer 50 without a company. ROWNUM stands outside the sorted query because Oracle numbers
    // rows before ordering them. UNION ALL may repeat an agreement, which does not matter as one
    // row is kept.
    qryAcordoComercial = Make<db::TQuery>(this, "qryAcordoComercial");
    // The most specific agreement first: its own customer's terms, or those
    // its head office extends to the chain; a null key matches any value.
    pedido_detalhe::Sql(*qryAcordoComercial, {
        "SELECT * FROM (SELECT X.* FROM (",
        "SELECT d.desconto_instrucao desconto_fixo, d.desconto_instrucao_acrescido desconto_acrescido,",
        "       d.codigo_empresa, d.codigo_cliente, d.codigo_representante,",
        "       d.id_especie_cobranca sequencial_especie_cobranca, d.sequencial_condicao_pagamento",
        "  FROM korva_ven.condicao_desconto d",
        " WHERE decode(d.codigo_empresa, NULL, nvl(:p_codigo_empresa, 0), d.codigo_empresa) = nvl(:p_codigo_empresa, 0)",
        "   AND decode(d.codigo_cliente, NULL, nvl(:p_codigo_cliente, 0), d.codigo_cliente) = nvl(:p_codigo_cliente, 0)",
        "   AND decode(d.codigo_representante, NULL, nvl(:p_codigo_representante, 0), d.codigo_representante) = nvl(:p_codigo_representante, 0)",
        "   AND decode(d.sequencial_condicao_pagamento, NULL, nvl(:p_condicao_pagamento, 0), d.sequencial_condicao_pagamento) = nvl(:p_condicao_pagamento, 0)",
        "UNION ALL",
        "SELECT d.desconto_instrucao desconto_fixo, d.desconto_instrucao_acrescido desconto_acrescido,",
        "       d.codigo_empresa, d.codigo_cliente, d.codigo_representante,",
        "       d.id_especie_cobranca sequencial_especie_cobranca, d.sequencial_condicao_pagamento",
        "  FROM korva_ven.condicao_desconto d, korva_fin.cliente c",
        " WHERE d.incluir_rede = 1",
        "   AND d.codigo_cliente = c.codigo_cliente",
        "   AND EXISTS (SELECT 1 FROM korva_fin.cliente ci",
        "                WHERE ci.codigo_cliente = :p_codigo_cliente AND ci.cgc_matriz = c.cgc)",
        "   AND decode(d.codigo_empresa, NULL, nvl(:p_codigo_empresa, 0), d.codigo_empresa) = nvl(:p_codigo_empresa, 0)",
        "   AND decode(d.codigo_representante, NULL, nvl(:p_codigo_representante, 0), d.codigo_representante) = nvl(:p_codigo_representante, 0)",
        "   AND decode(d.sequencial_condicao_pagamento, NULL, nvl(:p_condicao_pagamento, 0), d.sequencial_condicao_pagamento) = nvl(:p_condicao_pagamento, 0)",
        ") X",
        " ORDER BY NVL(X.codigo_empresa, 0) DESC, NVL(X.codigo_cliente, 0) DESC, NVL(X.codigo_representante, 0) DESC,",
        "          NVL(X.sequencial_especie_cobranca, 0) DESC, NVL(X.sequencial_condicao_pagamento, 0) DESC",
        ") WHERE ROWNUM = 1",
    });

    // Leaving an edit is what resolves its code, so the lookups and the order data call these same
    // handlers after writing a field from code.
    DBEdit1->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
    DBEdit2->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
    DBEdit3->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
    DBEdit4->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);
    DBEdit5->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
    DBEdit6->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
    DBEdit9->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit9Exit);
    DedureDBDateTimeEdit1->OnExit = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DedureDBDateTimeEdit1Exit);
    DedureDBCheckBox1->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::DedureDBCheckBox1Click);
    cxDBCheckBox1->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton2Click);
    SpeedButton3->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton3Click);
    SpeedButton4->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton4Click);
    SpeedButton8->OnClick = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton8Click);
    // The numbers of edits and buttons do not correspond, so each pair is spelled out; DBEdit1
    // belongs to SpeedButton8, for instance. The button is copied into the lambda, since the loop
    // variable is gone by the time a key is pressed.
    for (auto [edit, botao] : {std::pair{DBEdit1, SpeedButton8}, std::pair{DBEdit2, SpeedButton1},
                               std::pair{DBEdit3, SpeedButton2}, std::pair{DBEdit5, SpeedButton3},
                               std::pair{DBEdit6, SpeedButton4}})
        edit->OnKeyDown = [b = botao](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { pedido_detalhe::F3(Key, b); };
    OnShow = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::FormShow);
    OnClose = rtl::Bind(this, &TF_LiberacaoPrecoDetalhe::FormClose);
    FirstTabField = DBEdit3;
}

// The dialog holds no row of its own: reads and writes go straight to the holder's current
// release, so moving that dataset changes what the handlers here work on.
db::TDataSet* TF_LiberacaoPrecoDetalhe::Liberacao() const { return Holder.MainTable; }

bool TF_LiberacaoPrecoDetalhe::Editando() const {
    return Liberacao()->State() == db::dsEdit || Liberacao()->State() == db::dsInsert;
}

// A browsing dataset refuses field writes, so handlers call this before they set a field. A row
// being inserted is left in insert state, which matters because AtualizaPrecoTabela acts only in
// that state.
void TF_LiberacaoPrecoDetalhe::Edita() {
    if (!Editando()) Liberacao()->Edit();
}

// It never returns: after the message and the optional focus it throws the silent abort, so the
// rest of the calling handler is skipped. Fields that must be corrected even on a refusal have to
// be written before the call.
void TF_LiberacaoPrecoDetalhe::Recusa(const std::string& Mensagem, vcl::TMsgDlgType Tipo, vcl::TWinControl* Foco) {
    vcl::MessageDlg(Mensagem, Tipo, {vcl::mbOK}, 0);
    if (Foco && Foco->CanFocus()) Foco->SetFocus();
    throw rtl::EAbort();
}

// ---- opening and closing ---------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::FormShow(rtl::TObject* Sender) {
    try {
        Abre(Sender);
    } catch (...) {
        // A refused opening leaves no switch acting on a row no longer edited.
        Ativo = false;
        // The exception travels on so that the caller learns the opening failed. It can come from
        // an ordinary refusal, since the order data runs the code exits: an inactive customer, for
        // example, ends the opening here.
        throw;
    }
}

void TF_LiberacaoPrecoDetalhe::Abre(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    db::TDataSet* l = Liberacao();
    // A stored release keeps its keys; only its price and switches change.
    const bool existente = l->State() == db::dsEdit;
    // Both values are written at each opening, so a dialog shown for a stored release and then for
    // a new one gets its key edits writable again. The state is read once, before anything below
    // changes the row.
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit3, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) e->ReadOnly = existente;
    DedureDBDateTimeEdit1->ReadOnly = existente;
    for (vcl::TSpeedButton* b : {SpeedButton8, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        b->SetEnabled(!existente);
    // From here the two switch click handlers act on the row. Until now they ignore clicks,
    // including those raised while the controls load the row's values.
    Ativo = true;
    // Besides enabling the edit, this writes 0 into the commission of a row being edited whose
    // switch is off. The cost price on the next line is treated alike.
    AlteraSwitch(Campo(l, "ALTERA_COMISSAO") == 1, DBEdit7, "COMISSAO", true);
    AlteraSwitch(Campo(l, "ALTERA_PRECO_CUSTO") == 1, DBEdit8, "PRECO_CUSTO_LIBERADO", true);
    // The row's stored flag restores variaPorQuantidade_, which would otherwise keep the value of
    // the release shown before. For a table without quantity bands it also clears the expected
    // quantity.
    ExigeQuantidadePrevista(Campo(l, "VARIACAO_UNIDADE_VENDIDA") == 1);
    // The order's data come after the read-only states are set, because PreencheDadosPedido tests
    // DBEdit6->ReadOnly and the table's exit may change it.
    if (!vLiberacaoTelaPedido.empty()) PreencheDadosPedido();
    for (vcl::TPanel* p : {Panel1, Panel2, Panel3}) p->SetEnabled(true);
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    // The code exits load the agreement too, but a stored release opened for its price passes
    // through none of them, so it is loaded here for the final keys.
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // Once closed, clicks raised by the bound check boxes as the holder's dataset moves must not
    // zero a commission or cost price.
    Ativo = false;
}

void TF_LiberacaoPrecoDetalhe::PreencheDadosPedido() {
    // Only the first entry is used, and the list must not be empty; Abre checks that before
    // calling.
    const TLiberacaoTelaPedido& r = vLiberacaoTelaPedido.front();
    db::TDataSet* l = Liberacao();
    // A release already stored takes nothing but the new price from the order. Its keys, quantity
    // and switches stay as they were saved.
    if (l->State() == db::dsEdit) {
        l->FieldByName("Preço Liberado").SetAsFloat(r.PRECO_LIBERADO);
    } else {
        // The company goes first, because the table lookup and the table suggestion filter by the
        // row's CODIGO_EMPRESA when price tables are kept per company.
        l->FieldByName("CODIGO_EMPRESA").SetAsFloat(r.CODIGO_EMPRESA);
        l->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(r.CODIGO_REPRESENTANTE);
        DBEdit3Exit(DBEdit3);
        l->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(r.CODIGO_CLIENTE);
        // With both codes now present, this exit also suggests a table and a condition. The
        // order's own table and condition are therefore written afterwards, so that they replace
        // the suggestions rather than being replaced by them.
        DBEdit1Exit(DBEdit1);
        l->FieldByName("Número Tabela").SetAsString(r.NUMERO_TABELA);
        // Resolves the table's key and, for a table of type "UN", makes DBEdit6 read-only. The
        // test before the order's condition is written depends on this having run.
        DBEdit5Exit(DBEdit5);
        l->FieldByName("CODIGO_PRODUTO").SetAsFloat(r.CODIGO_PRODUTO);
        DBEdit2Exit(DBEdit2);
        l->FieldByName("Preço Anterior").SetAsFloat(r.PRECO_ANTERIOR);
        l->FieldByName("Preço Liberado").SetAsFloat(r.PRECO_LIBERADO);
        l->FieldByName("Data").SetAsDateTime(r.DATA);
        l->FieldByName("COMISSAO").SetAsFloat(r.COMISSAO);
        l->FieldByName("ALTERA_COMISSAO").SetAsFloat(r.ALTERA_COMISSAO);
        l->FieldByName("PRECO_CUSTO_ANTERIOR").SetAsFloat(r.PRECO_CUSTO_ANTERIOR);
        l->FieldByName("PRECO_CUSTO_LIBERADO").SetAsFloat(r.PRECO_CUSTO_LIBERADO);
        l->FieldByName("ALTERA_PRECO_CUSTO").SetAsFloat(r.ALTERA_PRECO_CUSTO);
        l->FieldByName("VENDA_LIBERADA").SetAsFloat(r.VENDA_LIBERADA);
        l->FieldByName("LIBERADO_PRECO_FORA_ALCADA").SetAsFloat(r.LIBERADO_PRECO_FORA_ALCADA);
        l->FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(r.SEQUENCIAL_ITEM_PEDIDO);
        // A read-only edit here means that the table takes no condition and AtivaCondicaoPagamento
        // has cleared the three condition fields. Writing the order's condition would bring back
        // what the table excludes.
        if (!DBEdit6->ReadOnly) {
            l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(r.SEQUENCIAL_CONDICAO_PAGAMENTO);
            l->FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetAsString(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit(DBEdit6);
        }
        // Needs table, product and condition in place. When the table yields a price, the previous
        // price, previous cost price and VENDA_LIBERADA copied from the order are replaced by the
        // table's; otherwise the order's values stand.
        AtualizaPrecoTabela();
        l->FieldByName("PESO_MINIMO_LIBERACAO").SetAsFloat(r.PESO_MINIMO_LIBERACAO);
        // The table price is looked up again now that the quantity is known, since a table with
        // quantity bands may price it differently from the lookup made before. The band warning
        // follows last, so it compares the released price with the final table price.
        DBEdit9Exit(DBEdit9);
        DBEdit4Exit(DBEdit4);
        // This opening serves one order item, so no further release can be started from it.
        B_Novo->SetEnabled(false);
    }
    // What the order decided stays; the price and the switches remain.
    for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{
             DBEdit1, DBEdit2, DBEdit3, DBEdit5, DBEdit6, DBEdit9, DedureDBDateTimeEdit1}) {
        c->SetEnabled(false);
        c->Color = vcl::clBtnFace;
    }
    for (vcl::TSpeedButton* b : {SpeedButton8, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        b->SetEnabled(false);
    lblPrecoLiberado->SetEnabled(true);
    DBEdit4->SetEnabled(true);
    DBChk_VendaLiberada->SetEnabled(true);
}

// ---- switches --------------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::AlteraSwitch(bool Marcado, vcl::TDBEdit* Edit, const char* CampoValor, bool Foca) {
    // Switching off disables the edit and sets its value to 0, so a commission of 5 does not
    // remain behind an unmarked switch. Switching on again does not bring the old value back.
    // Outside edit or insert state only the look changes.
    Edit->SetEnabled(Marcado);
    Edit->Color = Marcado ? vcl::clWindow : vcl::clBtnFace;
    if (Marcado) {
        if (Foca && Edit->CanFocus()) Edit->SetFocus();
    } else if (Editando()) {
        Liberacao()->FieldByName(CampoValor).SetAsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::DedureDBCheckBox1Click(rtl::TObject*) {
    // The switch is read from the field, not from the check box, so the field must already hold
    // the new value when the click arrives. Both conditions are needed: an open dialog, and a row
    // that may be written.
    if (Ativo && Editando()) AlteraSwitch(Campo(Liberacao(), "ALTERA_COMISSAO") == 1, DBEdit7, "COMISSAO", true);
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(rtl::TObject*) {
    if (Ativo && Editando()) AlteraSwitch(Campo(Liberacao(), "ALTERA_PRECO_CUSTO") == 1, DBEdit8, "PRECO_CUSTO_LIBERADO", true);
}

void TF_LiberacaoPrecoDetalhe::AtivaCondicaoPagamento(bool Ativa) {
    // Deactivating clears code, name and key together, since a key left behind an empty edit would
    // still be priced and posted. Activating touches no field, so a condition already in the row
    // survives.
    if (!Ativa) {
        Edita();
        for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            Liberacao()->FieldByName(c).Clear();
    }
    DBEdit6->ReadOnly = !Ativa;
    DBEdit6->Color = Ativa ? vcl::clWindow : vcl::clMenu;
    SpeedButton4->SetEnabled(Ativa);
    CondicaoAtiva = Ativa;
}

void TF_LiberacaoPrecoDetalhe::ExigeQuantidadePrevista(bool Exige) {
    // The flag is kept even when the row is not being edited, because AtualizaPrecoTabela reads it
    // rather than the field. Only the writes to the row depend on the state.
    variaPorQuantidade_ = Exige;
    if (!Editando()) return;
    if (!Exige) Liberacao()->FieldByName("PESO_MINIMO_LIBERACAO").Clear();
    Liberacao()->FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(Exige ? 1 : 0);
}

// ---- prices ----------------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::AtualizaPrecoTabela() {
    db::TDataSet* l = Liberacao();
    // Only a new release takes its comparison price from the table. A stored one keeps the price
    // it was released against, even if the table has changed since.
    if (l->State() != db::dsInsert) return;
    const auto preco = U_LiberacaoPreco::PrecoTabela(
        l->FieldByName("SEQUENCIAL_TABELA_PRECO").Value(), l->FieldByName("SEQUENCIAL_PRODUTO").Value(),
        l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(),
        variaPorQuantidade_ ? Campo(l, "PESO_MINIMO_LIBERACAO") : 0);
    // Without a table price, for instance while the product is still missing, the three fields
    // keep what they had instead of being zeroed.
    if (!preco) return;
    l->FieldByName("Preço Anterior").SetAsFloat(preco->Preco);
    l->FieldByName("PRECO_CUSTO_ANTERIOR").SetAsFloat(preco->PrecoCusto);
    l->FieldByName("VENDA_LIBERADA").SetValue(preco->VendaLiberada);
}

void TF_LiberacaoPrecoDetalhe::DedureDBDateTimeEdit1Exit(rtl::TObject*) { AtualizaPrecoTabela(); }
// The expected quantity selects the band of a table that varies by quantity, so a new quantity can
// mean a new table price.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(rtl::TObject*) { AtualizaPrecoTabela(); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(rtl::TObject*) {
    using namespace U_LiberacaoPreco;
    // This is an early notice, not a refusal: it shows the message and lets the user go on, while
    // the holder checks again before posting.
    const double anterior = Campo(Liberacao(), "Preço Anterior");
    const double liberado = Campo(Liberacao(), "Preço Liberado");
    // The bands concern discounts only. From 10.00 down to 9.00 is a discount of 10 per cent and
    // is evaluated; 10.00 or 10.50 against 10.00 ends here, and AvaliaFaixas has no meaning for
    // those.
    if (!(anterior > liberado)) return;
    const TAvaliacaoFaixa a = AvaliaFaixas(anterior, liberado);
    // The permission is asked for only when the discount is not within a band, because the holder
    // rereads it at each call. A user who has it gets no warning, whether he lacks bands
    // altogether or exceeds them.
    if (a.Resultado == TResultadoFaixa::Dentro || Holder.PermiteForaDaFaixa()) return;
    vcl::MessageDlg(a.Resultado == TResultadoFaixa::SemFaixa ? "Usuário não tem permissão para liberação de preço."
                                                             : MensagemForaDaFaixa(a, liberado),
                    vcl::mtWarning, {vcl::mbOK}, 0);
}

// ---- code exits ------------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::ValidaEntidade(vcl::TDBEdit* Edit, const char* CampoEntidade, const char* Tabela,
                                              const char* CampoCodigo, const char* CampoNome, const char* NaoCadastrado,
                                              const char* Inativo, bool IgnoraZero) {
    db::TDataSet* l = Liberacao();
    // An emptied code is no error: the key and the name are cleared with it, and the caller goes
    // on.
    if (l->FieldByName(CampoEntidade).IsNull()) {
        Edita();
        l->FieldByName(CampoCodigo).Clear();
        l->FieldByName(CampoNome).Clear();
        return;
    }
    // The callers differ here: a representative code of 0 is passed over without a lookup, while a
    // customer code of 0 is looked up like any other.
    if (IgnoraZero && Campo(l, CampoEntidade) == 0) return;
    if (!U_KORVA::RegistroAlterado(l)) return;
    Q_Entidade->Close();
    Q_Entidade->ParamByName("CODIGO_ENTIDADE").SetValue(l->FieldByName(CampoEntidade).Value());
    Q_Entidade->Open();
    // The lookup takes two steps: the typed code gives the entity's ID, and the ID gives the key
    // in the role's own table. An entity that exists but is no customer thus ends with a null key
    // and is refused as not registered.
    const rtl::Variant id = Q_Entidade->IsEmpty() ? rtl::Variant() : Q_Entidade->FieldByName("ID_ENTIDADE").Value();
    const rtl::Variant codigo =
        id.IsNullOrEmpty() ? rtl::Variant() : U_KORVA::RetornaCampo(Tabela, CampoCodigo, "ID_ENTIDADE", "", id);
    // The key follows the typed code even when refused: a stale one would
    // release the price for the entity typed before.
    Edita();
    l->FieldByName(CampoCodigo).SetValue(codigo);
    // The name beside it as well: the earlier one's would read as still chosen.
    l->FieldByName(CampoNome).SetValue(
        codigo.IsNullOrEmpty() ? rtl::Variant()
                               : U_KORVA::RetornaCampo("KORVA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "", id));
    // The missing entity is tested first, since the activity test needs a valid ID. An inactive
    // entity is refused with its key and name already in the row, and the focus is not moved.
    if (codigo.IsNullOrEmpty()) Recusa(NaoCadastrado, vcl::mtWarning, Edit);
    if (U_KORVA::EntidadeAtiva(id.AsFloat()) == 0) Recusa(Inativo, vcl::mtError, nullptr);
}

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(rtl::TObject*) {
    ValidaEntidade(DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE", "KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
                   "Representante", "Representante não cadastrado!",
                   "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
    // Not reached after a refusal, since Recusa throws. The agreement is loaded last because the
    // suggestion may have changed the condition, which is one of its search keys.
    SugereTabelaCondicao();
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(rtl::TObject*) {
    ValidaEntidade(DBEdit1, "CODIGO_ENTIDADE_CLIENTE", "KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente",
                   "Cliente não cadastrado!",
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false);
    SugereTabelaCondicao();
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(rtl::TObject*) {
    db::TDataSet* l = Liberacao();
    const std::string numero = rtl::Trim(Texto(l, "Número Tabela"));
    if (numero.empty()) {
        Edita();
        l->FieldByName("SEQUENCIAL_TABELA_PRECO").Clear();
        l->FieldByName("Tabela Preço").Clear();
    } else if (numero != "0" && U_KORVA::RegistroAlterado(l)) {
        db::TQuery q(nullptr);
        pedido_detalhe::Sql(q, {"SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA",
                                "  FROM KORVA_VEN.TABELA_PRECO", " WHERE NUMERO_TABELA  = :NUMERO_TABELA"});
        // With tables kept per company, the number alone does not identify one, so the release's
        // company is added. The SQL text has to be extended before the parameter is set, because
        // the parameter comes from that text.
        if (Holder.TabelaPrecoDescentralizada()) q.SQL().Add(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA ");
        q.ParamByName("NUMERO_TABELA").SetAsString(numero);
        if (Holder.TabelaPrecoDescentralizada())
            q.ParamByName("CODIGO_EMPRESA").SetValue(l->FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        // As the entities' keys, the table's follows the typed number also when refused.
        Edita();
        // With no table found these reads give null, so key and description are cleared before the
        // refusal below.
        l->FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(q.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
        l->FieldByName("Tabela Preço").SetValue(q.FieldByName("DESCRICAO").Value());
        if (q.IsEmpty()) Recusa("Tabela de preço não cadastrada!", vcl::mtWarning, DBEdit5);
        // A table of type "UN" closes the condition edit and empties it; another type opens it.
        // This and the quantity rule run only once the table is known to exist, so a refused
        // number leaves both as they were.
        AtivaCondicaoPagamento(Texto(&q, "TIPO_PRECO") != "UN");
        ExigeQuantidadePrevista(Campo(&q, "VARIACAO_UNIDADE_VENDIDA") == 1);
    }
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(rtl::TObject*) {
    db::TDataSet* l = Liberacao();
    const std::string codigo = rtl::Trim(Texto(l, "CODIGO_CONDICAO_PAGAMENTO"));
    if (codigo.empty()) {
        Edita();
        for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            l->FieldByName(c).Clear();
    } else {
        // A code of 0 skips the lookup but not the permission check that follows.
        if (codigo != "0" && U_KORVA::RegistroAlterado(l)) {
            Edita();
            l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo)));
            l->FieldByName("Condição Pagamento")
                .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                                "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo)));
        }
        // Checked at each exit with a code, even when the lookup was skipped, because the answer
        // also depends on the customer and the table, which may have changed since the condition
        // was chosen.
        if (!U_LiberacaoPreco::CondicaoPermitida(l->FieldByName("CODIGO_CLIENTE").Value(),
                                                 l->FieldByName("SEQUENCIAL_TABELA_PRECO").Value(),
                                                 l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())) {
            // Unlike a refused entity code, a refused condition is removed completely, typed code
            // included, so the user starts from an empty edit.
            Edita();
            for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
                l->FieldByName(c).Clear();
            Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", vcl::mtWarning,
                   nullptr);
        }
    }
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(rtl::TObject*) {
    db::TDataSet* l = Liberacao();
    // The code comes from the edit's text rather than from the field, and it is looked up at each
    // exit, without the test for an altered row the other exits make.
    const std::string codigo = rtl::Trim(DBEdit2->Text());
    Edita();
    if (!codigo.empty()) {
        const rtl::Variant sequencial =
            U_KORVA::RetornaCampo("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", rtl::Variant(codigo));
        // as the entities' key and name, also when refused
        l->FieldByName("SEQUENCIAL_PRODUTO").SetValue(sequencial);
        l->FieldByName("Produto").SetValue(
            U_KORVA::RetornaCampo("KORVA_VEN.PRODUTO", "DESCRICAO", "SEQUENCIAL_PRODUTO", "", sequencial));
        if (sequencial.IsNullOrEmpty()) Recusa("Produto não cadastrado!", vcl::mtWarning, DBEdit2);
    } else {
        l->FieldByName("SEQUENCIAL_PRODUTO").Clear();
        l->FieldByName("Produto").Clear();
    }
    // The order matters: the product's table price is put in the row first, then the agreement box
    // recomputes its value from that price.
    AtualizaPrecoTabela();
    MostraValorTabela();
}

// ---- suggestions and the agreement -----------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao() {
    db::TDataSet* l = Liberacao();
    // Suggestions need both parties. With only one typed, the exit leaves table and condition
    // alone, and the exit of the second code makes the suggestion.
    if (l->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull() || l->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull())
        return;
    // The table comes first, because the permitted conditions are those the chosen table offers.
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco() {
    db::TDataSet* l = Liberacao();
    const bool porEmpresa = Holder.TabelaPrecoDescentralizada();
    auto toma = [&](db::TQuery& q) {
        Edita();
        l->FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(q.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
        l->FieldByName("Número Tabela").SetValue(q.FieldByName("NUMERO_TABELA").Value());
        l->FieldByName("Tabela Preço").SetValue(q.FieldByName("DESCRICAO").Value());
    };
    // Despite its name this only adds the company filter and sets the parameters; the caller opens
    // the query. The filter relies on the alias T for the price table and on the query ending
    // inside its WHERE clause.
    auto abre = [&](db::TQuery& q, const char* chave, const char* campo) {
        if (porEmpresa) {
            q.SQL().Add("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
            q.ParamByName("CODIGO_EMPRESA").SetValue(l->FieldByName("CODIGO_EMPRESA").Value());
        }
        q.ParamByName(chave).SetValue(l->FieldByName(campo).Value());
    };
    // The customer's own table, its default first, replaces any chosen one.
    db::TQuery cliente(nullptr);
    pedido_detalhe::Sql(cliente, {"SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO",
                                  "FROM KORVA_FIN.CLIENTE_TABELA_PRECO C, KORVA_VEN.TABELA_PRECO T",
                                  " WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO",
                                  "   AND C.CODIGO_CLIENTE = :CLIENTE", "   AND T.CANCELADO <> 1"});
    abre(cliente, "CLIENTE", "CODIGO_CLIENTE");
    // Added after the filter, since a condition behind ORDER BY would be invalid SQL. Descending
    // order puts a table marked 1 in PADRAO before those with 0 or null, and only the first row is
    // taken.
    cliente.SQL().Add("ORDER BY NVL(C.PADRAO,0) DESC");
    cliente.Open();
    if (!cliente.IsEmpty()) toma(cliente);
    // A table number present here, whether just suggested from the customer or entered before, is
    // kept. The representative's table fills only an empty one.
    if (!rtl::Trim(Texto(l, "Número Tabela")).empty() || l->FieldByName("CODIGO_REPRESENTANTE").IsNull()) return;
    // Else the representative's table, when he sells by only one.
    db::TQuery representante(nullptr);
    // COUNT over the whole result puts the total on each row, so the first row alone tells whether
    // the table is the only one. With three tables it reads 3 and nothing is suggested, as no
    // choice among them would be justified.
    pedido_detalhe::Sql(representante, {"SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO,",
                                        "       COUNT(1) over() qtde_tabela",
                                        "  FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE TP, KORVA_VEN.TABELA_PRECO T",
                                        " WHERE T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO",
                                        "   AND TP.CODIGO_REPRESENTANTE = :REPRESENTANTE",
                                        "   AND NVL(TP.CANCELADO, 0) <> 1", "   AND T.CANCELADO <> 1"});
    abre(representante, "REPRESENTANTE", "CODIGO_REPRESENTANTE");
    representante.Open();
    if (!representante.IsEmpty() && Campo(&representante, "qtde_tabela") == 1) toma(representante);
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento() {
    db::TDataSet* l = Liberacao();
    auto consulta = [&](bool principal, db::TQuery& q) {
        q.SetDatabaseName("Data_Base");
        // The condition text is joined directly to the column list, so it must begin with a
        // separator and end inside its WHERE clause, where the PRINCIPAL filter is added. Here its
        // two arguments are bind parameters.
        q.SQL().Add("SELECT /*PRG#295*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO, P.SEQUENCIAL_CONDICAO_PAGAMENTO" +
                    U_LiberacaoPreco::CondicoesPermitidas(":CODIGO_CLIENTE", ":SEQUENCIAL_TABELA_PRECO"));
        // S is the customer's credit situation in the shared condition text; the filter narrows
        // its permitted conditions to the principal ones.
        if (principal) q.SQL().Add("AND S.PRINCIPAL = 1");
        q.ParamByName("CODIGO_CLIENTE").SetValue(l->FieldByName("CODIGO_CLIENTE").Value());
        q.ParamByName("SEQUENCIAL_TABELA_PRECO").SetValue(l->FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
        q.Open();
    };
    auto toma = [&](db::TQuery& q) {
        Edita();
        l->FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetValue(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
        l->FieldByName("Condição Pagamento").SetValue(q.FieldByName("DESCRICAO").Value());
        l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                            "CODIGO_CONDICAO_PAGAMENTO", "",
                                            q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value()));
    };
    db::TQuery todas(nullptr);
    consulta(false, todas);
    // A single permitted condition is taken whether or not it is the principal one. With several,
    // the first principal one is taken; with none marked, the row's condition stays unchanged.
    if (todas.RecordCount() == 1) {
        toma(todas);
        return;
    }
    db::TQuery principal(nullptr);
    consulta(true, principal);
    if (!principal.IsEmpty()) toma(principal);
}

void TF_LiberacaoPrecoDetalhe::CarregaAcordoComercial() {
    db::TDataSet* l = Liberacao();
    // The query is closed before its parameters change and the box is hidden at once, so the
    // previous customer's agreement cannot remain on show when the new search finds nothing.
    qryAcordoComercial->Close();
    gbAcordoComercial->SetVisible(false);
    // Keys arrive as variants that may hold floating values; they are passed as whole numbers,
    // 12.0 as 12. A missing key stays null, which the query treats as 0, so it does not fail on a
    // half-filled row.
    auto inteiro = [](const rtl::Variant& v) {
        return v.IsNullOrEmpty() ? rtl::Variant(rtl::Null) : rtl::Variant(int64_t(std::llround(v.AsFloat())));
    };
    qryAcordoComercial->ParamByName("p_codigo_empresa").SetValue(inteiro(Holder.EmpresaAtual()));
    qryAcordoComercial->ParamByName("p_codigo_cliente").SetValue(inteiro(l->FieldByName("CODIGO_CLIENTE").Value()));
    qryAcordoComercial->ParamByName("p_codigo_representante")
        .SetValue(inteiro(l->FieldByName("CODIGO_REPRESENTANTE").Value()));
    qryAcordoComercial->ParamByName("p_condicao_pagamento")
        .SetValue(inteiro(l->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()));
    qryAcordoComercial->Open();
    if (qryAcordoComercial->IsEmpty()) return;
    gbAcordoComercial->SetVisible(true);
    dblblDescontoFixo->SetCaption(rtl::FormatFloat("##0.00", Campo(qryAcordoComercial, "desconto_fixo")));
    // Only the flag value 1 counts as added; another value leaves the box unchecked, the same test
    // MostraValorTabela uses for its calculation.
    chkDescontoAcrescido->SetChecked(Campo(qryAcordoComercial, "desconto_acrescido") == 1);
    MostraValorTabela();
}

void TF_LiberacaoPrecoDetalhe::MostraValorTabela() {
    // The product's exit calls this whether or not an agreement was found, so a closed or empty
    // query must end it before its fields are read.
    if (!qryAcordoComercial->Active() || qryAcordoComercial->IsEmpty()) return;
    const double anterior = Campo(Liberacao(), "Preço Anterior");
    // in exact decimal: a true half cent rounds as such
    const oraemu::Decimal exato = U_Geral::Exato(anterior);
    // With the flag at 1 the percentage is taken off the table price and rounded to cents: 10.00
    // with 2.5 per cent gives 10.00 - 0.25 = 9.75. Otherwise the table price is shown as it is,
    // unrounded apart from the four decimals of the caption.
    const double valor =
        Campo(qryAcordoComercial, "desconto_acrescido") == 1
            ? U_Geral::Arredonda(
                  exato - U_Geral::Percentual(exato, U_Geral::Exato(Campo(qryAcordoComercial, "desconto_fixo"))), 2)
            : anterior;
    lblVlrValorTabela->SetCaption(rtl::FormatFloat("##,###,##0.0000", valor));
}

// ---- lookups ---------------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::Pesquisa(vcl::TDBEdit* Edit, const char* CampoValor, const std::string& Sql,
                                        int ResultField, int DefaultField, int DefaultOperator,
                                        void (TF_LiberacaoPrecoDetalhe::*Saida)(rtl::TObject*)) {
    // The focus goes to the edit before the search opens, so leaving the previously focused edit
    // runs its exit first.
    if (Edit->CanFocus()) Edit->SetFocus();
    const rtl::Variant v = PesquisaGlobal5()->Open(Sql, ResultField, DefaultField, DefaultOperator, pgWordSearch);
    // A search closed without a choice changes nothing and does not put the row into edit state.
    if (v.IsNullOrEmpty()) return;
    Edita();
    // Setting the field from code fires no exit event, so the edit's handler is then called
    // directly to resolve the key, the name and what depends on them.
    Liberacao()->FieldByName(CampoValor).SetValue(v);
    (this->*Saida)(Edit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(rtl::TObject*) {
    // The list holds only customers linked to the row's representative, so the representative has
    // to be resolved first. The last numbers name columns counted from 1: the code in column 1 is
    // returned, and the search starts on the trade name in column 2.
    Pesquisa(DBEdit1, "CODIGO_ENTIDADE_CLIENTE",
             "SELECT distinct E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
             "E.CPF_CNPJ \"CNPJ\" FROM KORVA_FIN.CLIENTE C , KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.V_ENTIDADE E"
             "  WHERE CR.Codigo_Cliente =  C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = " +
                 Numero(Liberacao(), "CODIGO_REPRESENTANTE") + " AND C.ID_ENTIDADE = E.ID_ENTIDADE " +
                 "ORDER BY E.FANTASIA",
             1, 2, 3, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(rtl::TObject*) {
    Pesquisa(DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE",
             " SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"    FROM KORVA_VEN.V_ENTIDADE E, "
             "KORVA_FIN.REPRESENTANTE R   WHERE E.ID_ENTIDADE = R.ID_ENTIDADE ",
             1, 2, 3, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(rtl::TObject*) {
    // Offers the tables the representative sells by that are not cancelled, so this search too
    // depends on a resolved representative.
    std::string sql =
        "SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"   FROM KORVA_VEN.TABELA_PRECO T, "
        "KORVA_VEN.TABELA_PRECO_REPRESENTANTE TP  WHERE T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO    AND "
        "TP.CODIGO_REPRESENTANTE = " +
        Numero(Liberacao(), "CODIGO_REPRESENTANTE") + "   AND T.CANCELADO <> 1";
    // The same rule as in DBEdit5Exit: where tables are kept per company, a number from another
    // company must not be offered.
    if (Holder.TabelaPrecoDescentralizada())
        sql += " AND T.CODIGO_EMPRESA = " + rtl::FloatToStr(pedido_detalhe::Numero(Holder.EmpresaAtual()));
    Pesquisa(DBEdit5, "Número Tabela", sql, 1, 1, 3, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(rtl::TObject*) {
    db::TDataSet* l = Liberacao();
    // The search takes finished SQL without parameters, so the customer and table keys go into the
    // shared condition text as quoted literals, where SugereCondicaoPagamento passes parameter
    // names. The description is column 1 here, hence the code is returned from column 2.
    Pesquisa(DBEdit6, "CODIGO_CONDICAO_PAGAMENTO",
             "SELECT distinct P.descricao \"Descrição\", P.Codigo_Condicao_Pagamento \"Código\"" +
                 U_LiberacaoPreco::CondicoesPermitidas(rtl::QuotedStr(Numero(l, "CODIGO_CLIENTE")),
                                                       rtl::QuotedStr(Numero(l, "SEQUENCIAL_TABELA_PRECO"))),
             2, 1, 3, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(rtl::TObject*) {
    // Only products with an item in the chosen price table are listed, so the table must be
    // resolved before this search can offer anything useful. A code typed by hand is checked only
    // against the product register.
    Pesquisa(DBEdit2, "CODIGO_PRODUTO",
             "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"   FROM KORVA_VEN.PRODUTO P  WHERE EXISTS "
             "( SELECT 1 FROM KORVA_VEN.ITEM_PRECO IP                  WHERE P.SEQUENCIAL_PRODUTO = "
             "IP.SEQUENCIAL_PRODUTO                    AND IP.SEQUENCIAL_TABELA_PRECO = " +
                 Numero(Liberacao(), "SEQUENCIAL_TABELA_PRECO") + ")",
             1, 2, 1, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}
