#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/ConsultaTitulo.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Pesquisa.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

// The search fields in combo order; field n uses the block CRITERIO-n.
const char* const kCampos[] = {"Numero Titulo", "Chave", "Codigo Especie", "Numero Titulo Banco", "Favorecido",
                               "Nome Fantasia Cliente", "Nota Saida", "Data Emissao", "Data Vencimento",
                               "Vencimento Original", "Data Baixa", "Valor", "Agente", "Conta Contabil - Empenho",
                               "Borderô", "Código Cliente", "Invoice", "No. Ordem Venda",
                               "No. Referência Frigorífico", "No. Referência Cliente", "Boleto Gerado",
                               "Data Vencimento (Período)"};
constexpr int kCampoPeriodo = 21;
constexpr int kCampoBoletoGerado = 20;

enum class TipoCampo { Texto, Numero, NumeroOuZero, Data, TextoLivre };
struct CampoPesquisa {
    const char* Parametro;
    TipoCampo Tipo;
};
// Per field: the block's parameter and how the typed value is bound.
const CampoPesquisa kParametros[] = {
    {"NUMERO_TITULO", TipoCampo::Texto},      {"CHAVE", TipoCampo::Numero},
    {"CODIGO_ESPECIE", TipoCampo::Texto},     {"NUMERO_TITULO_BANCO", TipoCampo::Texto},
    {"FAVORECIDO", TipoCampo::Texto},         {"NOME_FANTAZIA", TipoCampo::Texto},
    {"nota_saida", TipoCampo::Numero},        {"DATA_EMISSAO", TipoCampo::Data},
    {"DATA_VENCIMENTO", TipoCampo::Data},     {"DATA_VENCIMENTO_ORIGINAL", TipoCampo::Data},
    {"DATA_BAIXA", TipoCampo::Data},          {"VALOR", TipoCampo::Numero},
    {"AGENTE", TipoCampo::Texto},             {"EMPENHO", TipoCampo::Texto},
    {"BORDERO", TipoCampo::NumeroOuZero},     {"CODIGO_CLIENTE", TipoCampo::Texto},
    {"NUMERO_INVOICE", TipoCampo::Texto},     {"NUMERO_ORDEM_VENDA", TipoCampo::NumeroOuZero},
    {"NUMERO_REFERENCIA_FRIGORIFICO", TipoCampo::Texto}, {"NUMERO_REFERENCIA_CLIENTE", TipoCampo::Texto},
    {"GERADO", TipoCampo::TextoLivre},        {"DATA_INICIAL", TipoCampo::Data},
};

const char* const kOperadoresTexto = "Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>";
const char* const kOperadoresValor = "=,<,<=,>,>=,<>";
// The only operator texts that may reach the statement.
const char* const kOperadoresSQL[] = {"=", "<", "<=", ">", ">=", "<>"};

bool OperadorTexto(const std::string& op) { return op == "Contendo" || op == "Iniciado" || op == "Finalizado"; }

std::string Bloco(int campo) { return std::string("CRITERIO-") + (campo < 10 ? "0" : "") + std::to_string(campo); }

std::vector<std::string> TodosOsBlocos() {
    std::vector<std::string> b;
    for (int i = 0; i <= kCampoPeriodo; ++i) b.push_back(Bloco(i));
    for (const char* l : {"A", "B", "C", "D", "U", "E", "F"}) b.push_back(std::string("CRITERIO-") + l);
    return b;
}

void Operadores(vcl::TComboBox* c, const char* lista) {
    c->Items.SetCommaText(lista);
    c->SetItemIndex(0);
}

// Amount columns and their display formats after every open.
const char* const kValores[] = {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO",
                                "VALOR_LUCRO_PERDA", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO",
                                "VALOR_ABERTO", "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO",
                                "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"};
const char* const kTaxas[] = {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

void FormatoNumero(db::TDataSet& ds, const char* campo, const char* formato) {
    if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(campo))) f->DisplayFormat = formato;
}

vcl::TcxGridDBBandedColumn* Coluna(rtl::TComponent* owner, vcl::TcxGridDBBandedTableView* view, int band,
                                   const char* caption, const char* field, int width = 80,
                                   const char* formato = nullptr, const char* nome = nullptr) {
    auto* c = Make<vcl::TcxGridDBBandedColumn>(owner, view, std::string("view_TituloReceber") + (nome ? nome : field))
                  .Set(&vcl::TcxGridColumn::Caption, std::string(caption))
                  .Set(&vcl::TcxGridColumn::Width, width)
                  .Get();
    c->DataBinding.FieldName = field;
    c->Position.BandIndex = band;
    c->Options.Editing = false;
    if (formato) {
        if (std::string(formato) == "date")
            c->SetPropertiesClass<vcl::TcxDateEditProperties>();
        else
            c->SetPropertiesClass<vcl::TcxCurrencyEditProperties>().DisplayFormat = formato;
    }
    return c;
}

}  // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Novo");
    SetCaption("Títulos a Receber");
    Width = 1000;
    Height = 600;
    KeyPreview = true;
    ClearOnFree(F_Titulo_Receber_Novo);

    CriaConsultas();
    b_exportar = Make<TSpeedButton>(this, ToolBar1, "b_exportar").Caption("E&xportar").Bounds(0, 0, 70, 36);
    b_Boleto = Make<TSpeedButton>(this, ToolBar1, "b_Boleto").Caption("&Boleto").Bounds(0, 0, 70, 36);
    Exportar1 = Make<TMenuItem>(this, PopupMenu1, "Exportar1").Caption("Exportar");
    CriaPesquisa();
    CriaGrade();

    OnCreate = rtl::Bind(this, &TF_Titulo_Receber_Novo::FormCreate);
    OnShow = rtl::Bind(this, &TF_Titulo_Receber_Novo::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Titulo_Receber_Novo::FormDestroy);
    OnKeyDown = rtl::Bind(this, &TF_Titulo_Receber_Novo::FormKeyDown);
    B_Novo->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::B_ExcluiClick);
    B_Pesquisa->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
    // a pick from the list and a company typed into the closed box both click
    DBLookupComboBox1->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::DBLookupComboBox1Click);
    ComboBox1->OnChange = rtl::Bind(this, &TF_Titulo_Receber_Novo::ComboBox1Change);
    for (TWinControl* c : std::initializer_list<TWinControl*>{Word_Search, DataInicial, DataFinal})
        c->OnExit = rtl::Bind(this, &TF_Titulo_Receber_Novo::Word_SearchExit);
    for (TCheckBox* c : {CB_Abertos, CB_Liquidados, CB_Vencidos})
        c->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::CB_StatusClick);
    CB_OpcoesFiltragem->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::CB_OpcoesFiltragemClick);
    btnSelecionarTodos->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::btnSelecionarTodosClick);
    btnDesmarcarTodos->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::btnDesmarcarTodosClick);
    btnInverterSelecao->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::btnInverterSelecaoClick);
    LigaExportacaoBoletos();
    // The view's double click comes from a cell and from a cell's editor
    // alike: bound once, one double click opens the title once.
    view_TituloReceber->OnDblClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::view_TituloReceberDblClick);
    view_TituloReceber->OnCustomDrawCell = rtl::Bind(this, &TF_Titulo_Receber_Novo::view_TituloReceberCustomDrawCell);
    view_TituloReceber->DataController.OnSortingChanged =
        rtl::Bind(this, &TF_Titulo_Receber_Novo::view_TituloReceberSortingChanged);
    view_TituloReceberCHECK->PropertiesAs<TcxCheckBoxProperties>()->OnChange =
        rtl::Bind(this, &TF_Titulo_Receber_Novo::view_TituloReceberCHECKPropertiesChange);
    view_TituloReceberGERADO->OnGetProperties =
        rtl::Bind(this, &TF_Titulo_Receber_Novo::view_TituloReceberGERADOGetProperties);
    // the inconsistencies button says what it opens under the mouse
    view_TituloReceber->OptionsBehavior.CellHints = true;
    view_TituloReceberGERADO->OnGetCellHint = [this](TcxGridColumn*, TcxCustomGridRecord* rec,
                                                     TcxGridTableDataCellViewInfo*, std::string& hint, bool&) {
        if (MostraInconsistencias(rec)) hint = "Visualizar as inconsistências";
    };
    Q_Titulo_Receber->BeforeOpen = rtl::Bind(this, &TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen);
    Q_Titulo_Receber->AfterOpen = rtl::Bind(this, &TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen);
    Q_Titulo_Receber->AfterInsert = rtl::Bind(this, &TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert);
    Q_Titulo_Receber->AfterEdit = rtl::Bind(this, &TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit);
    Q_Titulo_Receber->BeforePost = rtl::Bind(this, &TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost);
    Q_Titulo_Receber->AfterPost = rtl::Bind(this, &TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost);
}

void TF_Titulo_Receber_Novo::CriaConsultas() {
    Q_Titulo_Receber = Make<db::TQuery>(this, "Q_Titulo_Receber");
    Q_Titulo_Receber->SetDatabaseName("Data_Base");
    Q_Titulo_Receber->SetCachedUpdates(true);
    receivables_detail::ConsultaTitulos(*Q_Titulo_Receber);
    Upd_Titulo_Receber = Make<db::TUpdateSQL>(this, "Upd_Titulo_Receber");
    receivables_detail::GravacaoTitulos(*Upd_Titulo_Receber);
    Q_Titulo_Receber->SetUpdateObject(Upd_Titulo_Receber);
    DS_Titulo_Receber = Make<db::TDataSource>(this, "DS_Titulo_Receber");
    DS_Titulo_Receber->SetDataSet(Q_Titulo_Receber);
    // Every parameter starts as a bound Null; the callers and the search bind theirs.
    db::TParams& parametros = Q_Titulo_Receber->Params();
    for (int i = 0; i < parametros.Count(); ++i) parametros.Items(i).Clear();
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) Q_Titulo_Receber->ParamByName(p).SetAsString("S");
    Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(0);
    Q_Titulo_Receber->ParamByName("EMPRESA").SetAsFloat(0);

    Q_Empresa = Make<db::TQuery>(this, "Q_Empresa");
    Q_Empresa->SetDatabaseName("Data_Base");
    Q_Empresa->SQL().Add("SELECT /*PRG #4049*/ CODIGO_EMPRESA,");
    Q_Empresa->SQL().Add("       '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL");
    Q_Empresa->SQL().Add("  FROM KORVA_FIS.EMPRESA");
    Q_Empresa->SQL().Add(" WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1");
    Q_Empresa->SQL().Add("UNION ALL");
    Q_Empresa->SQL().Add("SELECT 0, '<Todas>' FROM DUAL");
    Q_Empresa->SQL().Add(" ORDER BY 2");
    DS_Empresa = Make<db::TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
}

void TF_Titulo_Receber_Novo::CriaPesquisa() {
    using namespace vcl;
    Panel_Pesquisa = Make<TPanel>(this, this, "Panel_Pesquisa").Align(alTop).Height(92).Set(&TPanel::BevelOuter, bvNone);
    Label_Empresa = Make<TLabel>(this, Panel_Pesquisa, "Label_Empresa").Caption("Em&presa").Pos(8, 4);
    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, Panel_Pesquisa, "DBLookupComboBox1").Bounds(8, 20, 260, 21);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    Label_Campo = Make<TLabel>(this, Panel_Pesquisa, "Label_Campo").Caption("&Campo").Pos(276, 4);
    ComboBox1 = Make<TComboBox>(this, Panel_Pesquisa, "ComboBox1").Bounds(276, 20, 180, 21);
    for (const char* c : kCampos) ComboBox1->Items.Add(c);
    ComboBox1->Style = csDropDownList;
    ComboBox1->SetItemIndex(0);
    Label_Operador = Make<TLabel>(this, Panel_Pesquisa, "Label_Operador").Caption("&Operador").Pos(460, 4);
    ComboBox2 = Make<TComboBox>(this, Panel_Pesquisa, "ComboBox2").Bounds(460, 20, 90, 21);
    ComboBox2->Style = csDropDownList;
    Operadores(ComboBox2, kOperadoresTexto);
    Label_Conteudo = Make<TLabel>(this, Panel_Pesquisa, "Label_Conteudo").Caption("Con&teúdo").Pos(554, 4);
    Word_Search = Make<TEdit>(this, Panel_Pesquisa, "Word_Search").Bounds(554, 20, 220, 21);
    Panel_Periodo = Make<TPanel>(this, Panel_Pesquisa, "Panel_Periodo").Bounds(554, 18, 230, 25).Visible(false)
                        .Set(&TPanel::BevelOuter, bvNone);
    DataInicial = Make<TcxDateEdit>(this, Panel_Periodo, "DataInicial").Bounds(0, 2, 100, 21);
    Label_E = Make<TLabel>(this, Panel_Periodo, "Label_E").Caption("e").Pos(106, 6);
    DataFinal = Make<TcxDateEdit>(this, Panel_Periodo, "DataFinal").Bounds(118, 2, 100, 21);
    for (TcxDateEdit* d : {DataInicial, DataFinal}) {
        d->Properties.Kind = ckDate;
        d->Properties.DisplayFormat = "dd/mm/yyyy";
        d->Properties.SaveTime = false;
    }
    RB_Maiusculas = Make<TRadioButton>(this, Panel_Pesquisa, "RB_Maiusculas").Caption("&Maiúsculas").Bounds(8, 50, 90, 17);
    RB_Minusculas = Make<TRadioButton>(this, Panel_Pesquisa, "RB_Minusculas").Caption("Minúsc&ulas").Bounds(100, 50, 90, 17);
    RB_Identico = Make<TRadioButton>(this, Panel_Pesquisa, "RB_Identico").Caption("I&dêntico").Bounds(192, 50, 80, 17);
    RB_Maiusculas->SetChecked(true);
    CB_Abertos = Make<TCheckBox>(this, Panel_Pesquisa, "CB_Abertos").Caption("Abertos").Bounds(290, 50, 80, 17);
    CB_Liquidados = Make<TCheckBox>(this, Panel_Pesquisa, "CB_Liquidados").Caption("Liquidados").Bounds(372, 50, 90, 17);
    CB_Vencidos = Make<TCheckBox>(this, Panel_Pesquisa, "CB_Vencidos").Caption("Vencidos").Bounds(464, 50, 80, 17);
    CB_Abertos->SetChecked(true);
    B_Pesquisa = Make<TSpeedButton>(this, Panel_Pesquisa, "B_Pesquisa").Caption("&Pesquisar").Hint("Pesquisar (F9)")
                     .ShowHint(true).Bounds(780, 18, 90, 25);
    CB_OpcoesFiltragem = Make<TCheckBox>(this, Panel_Pesquisa, "CB_OpcoesFiltragem").Caption("Opções de filtragem")
                             .Bounds(560, 50, 150, 17);

    Panel_Selecao = Make<TPanel>(this, this, "Panel_Selecao").Align(alBottom).Height(28).Set(&TPanel::BevelOuter, bvNone);
    btnSelecionarTodos = Make<TSpeedButton>(this, Panel_Selecao, "btnSelecionarTodos").Caption("Todos")
                             .Hint("Selecionar Todos").ShowHint(true).Bounds(4, 3, 70, 22);
    btnDesmarcarTodos = Make<TSpeedButton>(this, Panel_Selecao, "btnDesmarcarTodos").Caption("Nenhum")
                            .Hint("Desmarcar Todos").ShowHint(true).Bounds(78, 3, 70, 22);
    btnInverterSelecao = Make<TSpeedButton>(this, Panel_Selecao, "btnInverterSelecao").Caption("Inverter")
                             .Hint("Inverter Seleção").ShowHint(true).Bounds(152, 3, 70, 22);
}

void TF_Titulo_Receber_Novo::CriaGrade() {
    using namespace vcl;
    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Align(alClient);
    view_TituloReceber = Make<TcxGridDBBandedTableView>(this, cxGrid1, "view_TituloReceber");
    TcxGridDBBandedTableView* v = view_TituloReceber;
    v->DataController.SetDataSource(DS_Titulo_Receber);
    v->DataController.KeyFieldNames = "CHAVE";
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsSelection.MultiSelect = true;
    v->OptionsView.GroupByBox = false;
    for (const char* b : {"Título", "Boleto", "Valores", "Ordem Venda", ""}) v->Bands.Add()->Caption = b;
    v->Bands[4]->Visible = false;  // the columns the code reads per row
    view_TituloReceberCODIGO_EMPRESA = Coluna(this, v, 0, "Empresa", "CODIGO_EMPRESA", 55);
    view_TituloReceberCHAVE = Coluna(this, v, 0, "Chave", "CHAVE", 60);
    view_TituloReceberCODIGO_ESPECIE = Coluna(this, v, 0, "Esp.", "CODIGO_ESPECIE", 40);
    view_TituloReceberNUMERO_TITULO = Coluna(this, v, 0, "Número", "NUMERO_TITULO", 90);
    view_TituloReceberCODIGO_CLIENTE = Coluna(this, v, 0, "Cliente", "CODIGO_CLIENTE", 60);
    view_TituloReceberDESCRICAO_TITULO = Coluna(this, v, 0, "Favorecido", "DESCRICAO_TITULO", 220);
    view_TituloReceberCIDADE_CLIENTE = Coluna(this, v, 0, "Cidade", "CIDADE_CLIENTE", 120);
    view_TituloReceberDATA_VENCIMENTO = Coluna(this, v, 0, "Vencimento", "DATA_VENCIMENTO", 80, "date");
    view_TituloReceberCIFRA = Coluna(this, v, 0, "Moeda", "CIFRA", 45);
    view_TituloReceberVALOR = Coluna(this, v, 0, "Valor", "VALOR", 95, ",0.00;-R$ ,0.00");
    view_TituloReceberCHECK = Coluna(this, v, 1, "Gerar", "check", 45);
    view_TituloReceberCHECK->Options.Editing = true;
    view_TituloReceberCHECK->Options.Sorting = false;
    auto& marca = view_TituloReceberCHECK->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    marca.ImmediatePost = true;
    view_TituloReceberGERADO = Coluna(this, v, 1, "Gerado", "GERADO", 55);
    view_TituloReceberDESCRICAO_ESPECIE_COBRANCA =
        Coluna(this, v, 1, "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", 140);
    view_TituloReceberVALOR_CANCELADO = Coluna(this, v, 2, "Valor Cancelado", "VALOR_CANCELADO", 95, ",0.00;-R$ ,0.00");
    view_TituloReceberVALOR_RECEBIDO_GRID =
        Coluna(this, v, 2, "Valor Recebido", "VALOR_RECEBIDO_GRID", 95, ",0.00;-R$ ,0.00");
    view_TituloReceberVALOR_ATUALIZADO =
        Coluna(this, v, 2, "Valor Atualizado", "VALOR_ATUALIZADO", 95, ",0.00;-R$ ,0.00");
    view_TituloReceberDATA_EMISSAO = Coluna(this, v, 2, "Emissão", "DATA_EMISSAO", 80, "date");
    view_TituloReceberCODIGO_TIPO_BAIXA = Coluna(this, v, 2, "Tipo Baixa", "CODIGO_TIPO_BAIXA", 60);
    view_TituloReceberCODIGO_EMPENHO = Coluna(this, v, 2, "Empenho", "CODIGO_EMPENHO", 80);
    view_TituloReceberLIQUIDACAO = Coluna(this, v, 2, "Liquidacao", "DATA_BAIXA", 80, "date", "LIQUIDACAO");
    view_TituloReceberSEQUENCIAL_BORDERO = Coluna(this, v, 2, "Borderô", "SEQUENCIAL_BORDERO", 60);
    view_TituloReceberNUMERO_ORDEM_VENDA = Coluna(this, v, 3, "No. Ordem Venda", "NUMERO_ORDEM_VENDA", 80);
    view_TituloReceberNUMERO_REFERENCIA_FRIGORIFICO =
        Coluna(this, v, 3, "No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", 120);
    view_TituloReceberNUMERO_REFERENCIA_CLIENTE =
        Coluna(this, v, 3, "No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 120);
    view_TituloReceberDATA_BAIXA = Coluna(this, v, 4, "DATA_BAIXA", "DATA_BAIXA");
    view_TituloReceberTIPO_COBRANCA = Coluna(this, v, 4, "TIPO_COBRANCA", "TIPO_COBRANCA");
    view_TituloReceberQTDE_INCONSISTENCIAS = Coluna(this, v, 4, "QTDE_INCONSISTENCIAS", "QTDE_INCONSISTENCIAS");
    view_TituloReceberQTDE_BOLETOS = Coluna(this, v, 4, "QTDE_BOLETOS", "QTDE_BOLETOS");
    for (TcxGridDBBandedColumn* c : {view_TituloReceberDATA_BAIXA, view_TituloReceberTIPO_COBRANCA,
                                     view_TituloReceberQTDE_INCONSISTENCIAS, view_TituloReceberQTDE_BOLETOS})
        c->Visible = false;
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(v);
    cxGridBandTV = v;
}

// ---- creation, show, destruction ----------------------------------------------------------

void TF_Titulo_Receber_Novo::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    vSelecao = false;
    sql_anterior.clear();
    OrdenacaoCxGrid.clear();
    avulsa = false;
    id_adiantamento_fornecedor = 0;
    BoletosNovos = 0;
    ImprimeVisualiza.clear();
    ImpressaoBoletoDataBase = 0;
    ImpressaoBoletoJustificativa.clear();
    ImpressaoBoletoValorDocumento = 0;
    vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe>(this, F_Titulo_Receber_Novo_Detalhe);
    MainTable = Q_Titulo_Receber;
    sql_anterior = Q_Titulo_Receber->SQL().Text();
    Q_Empresa->Open();
    DBLookupComboBox1->SetKeyValue(0);
    // The titles the instalment generation creates are listed under key 33.
    U_KORVA::LimpaClausulaIn(33);
}

void TF_Titulo_Receber_Novo::FormShow(rtl::TObject* Sender) {
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    ComboBox1->SetItemIndex(0);
    ComboBox1Change(ComboBox1);
    const rtl::TDateTime hoje = U_KORVA::RetornaDataServidor();
    DataInicial->SetDate(rtl::DateOf(hoje));
    DataFinal->SetDate(rtl::DateOf(hoje));
    CB_OpcoesFiltragem->SetChecked(false);
    B_PesquisaClick(B_Pesquisa);
    TF_EntryGrid2::FormShow(Sender);
    ComboBox2->SetItemIndex(0);
    view_TituloReceberCODIGO_EMPENHO->Caption =
        U_KORVA::Nvl(U_KORVA::RetornaConfiguracao("PLANO_CONTAS_UNIFICADO"), 0).AsInteger() == 1 ? "Conta Contábil"
                                                                                                 : "Empenho";
    SetWindowState(vcl::wsMaximized);
}

void TF_Titulo_Receber_Novo::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo_Detalhe);
}

void TF_Titulo_Receber_Novo::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F9) {
        Key = 0;
        B_PesquisaClick(B_Pesquisa);
    }
}

// ---- record buttons ---------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::B_NovoClick(rtl::TObject*) {
    F_Titulo_Receber_Novo_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    F_Titulo_Receber_Novo_Detalhe->b_parcela->SetEnabled(false);
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::view_TituloReceberDblClick(rtl::TObject*) {
    if (Q_Titulo_Receber->Active() && !Q_Titulo_Receber->IsEmpty()) B_AlteraClick(B_Altera);
}

// ---- search -----------------------------------------------------------------------------------

double TF_Titulo_Receber_Novo::EmpresaSelecionada() const {
    rtl::Variant v = DBLookupComboBox1->KeyValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(rtl::TObject*) {
    if (!rtl::Trim(Word_Search->Text()).empty()) Word_SearchExit(Word_Search);
    vSelecao = false;
    vcl::TCursor antes = vcl::Screen->Cursor();
    vcl::Screen->SetCursor(vcl::crHourGlass);
    try {
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->SQL().SetText(sql_anterior);
        operadorPesquisa_.clear();
        Q_Titulo_Receber->ParamByName("EMPRESA").SetAsFloat(EmpresaSelecionada());
        Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(0);
        Q_Titulo_Receber->ParamByName("ABERTO").SetAsString(CB_Abertos->Checked() ? "S" : "N");
        Q_Titulo_Receber->ParamByName("LIQUIDADO").SetAsString(CB_Liquidados->Checked() ? "S" : "N");
        Q_Titulo_Receber->ParamByName("VENCIDO").SetAsString(CB_Vencidos->Checked() ? "S" : "N");
        view_TituloReceber->DataController.DataModeController.GridMode = !CB_OpcoesFiltragem->Checked();
        Q_Titulo_Receber->Open();
    } catch (...) {
        vcl::Screen->SetCursor(antes);
        throw;
    }
    vcl::Screen->SetCursor(antes);
}

void TF_Titulo_Receber_Novo::DBLookupComboBox1Click(rtl::TObject*) {
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->ParamByName("EMPRESA").SetAsFloat(EmpresaSelecionada());
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::ComboBox1Change(rtl::TObject*) {
    // a text typed for the last field means nothing to the new one
    Word_Search->SetText("");
    Word_Search->SetVisible(true);
    Panel_Periodo->SetVisible(false);
    const int campo = ComboBox1->ItemIndex();
    if (campo == kCampoPeriodo) {
        ComboBox2->Items.SetCommaText("Entre");
        ComboBox2->SetItemIndex(0);
        const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
        DataInicial->SetDate(hoje);
        DataFinal->SetDate(hoje);
        Word_Search->SetVisible(false);
        Panel_Periodo->SetVisible(true);
        return;
    }
    const bool valor = campo == 1 || (campo >= 6 && campo <= 11) || campo == 14 || campo == 17;
    Operadores(ComboBox2, valor ? kOperadoresValor : kOperadoresTexto);
}

void TF_Titulo_Receber_Novo::Word_SearchExit(rtl::TObject*) {
    if (ComboBox1->ItemIndex() != kCampoBoletoGerado) return;
    const std::string texto = rtl::AnsiLowerCase(Word_Search->Text());
    if (texto == "sim") Word_Search->SetText("Sim");
    else if (texto == "não" || texto == "nao") Word_Search->SetText("Não");
}

void TF_Titulo_Receber_Novo::CB_StatusClick(rtl::TObject* Sender) {
    if (CB_Abertos->Checked() || CB_Liquidados->Checked() || CB_Vencidos->Checked()) return;
    if (Sender == CB_Abertos) CB_Liquidados->SetChecked(true);
    else CB_Abertos->SetChecked(true);
}

void TF_Titulo_Receber_Novo::CB_OpcoesFiltragemClick(rtl::TObject*) {
    view_TituloReceber->DataController.DataModeController.GridMode = !CB_OpcoesFiltragem->Checked();
    view_TituloReceber->Invalidate();
}

bool TF_Titulo_Receber_Novo::VisualizaSomenteProprios() {
    rtl::Variant v = U_KORVA::RetornaCampo("KORVA_RH.FUNCIONARIO", "VISUALIZAR_TITULO_RECEBER", "USERNAME", "",
                                           rtl::Trim(U_KORVA::RetornaUsuario()));
    // Only a row that grants the right shows other users' titles.
    return v.IsNullOrEmpty() || v.AsFloat() == 0;
}

void TF_Titulo_Receber_Novo::AplicaOperadorCriterio(const std::string& Tag, const std::string& Operador) {
    const std::string op = Operador.empty() ? ComboBox2->Text() : Operador;
    std::string sql;
    if (OperadorTexto(op)) {
        sql = "LIKE";
    } else {
        // Only the fixed operators ever reach the statement.
        for (const char* o : kOperadoresSQL)
            if (op == o) sql = o;
        if (sql.empty()) return;
    }
    db::TSQLStrings& linhas = Q_Titulo_Receber->SQL();
    for (int i = 0; i < linhas.Count(); ++i)
        if (linhas[i].find(Tag) != std::string::npos)
            linhas.SetStrings(i, U_KORVA::SubstituiTexto(linhas[i], "==", sql));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(db::TDataSet&) {
    db::TQuery& q = *Q_Titulo_Receber;
    U_KORVA::AtivaBlocoSQL(q, TodosOsBlocos(), false);
    const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
    q.ParamByName("USUARIO").SetAsString(rtl::Trim(U_KORVA::RetornaUsuario()));
    if (VisualizaSomenteProprios()) U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-U"}, true);
    if (U_KORVA::Nvl(q.ParamByName("EMPRESA").Value(), 0).AsFloat() != 0)
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-E"}, true);
    if (U_KORVA::Nvl(q.ParamByName("CHAVE").Value(), 0).AsFloat() != 0) {
        // One title, whatever its status.
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-01"}, true);
        const int igual = ComboBox2->Items.IndexOf("=");
        if (igual >= 0) ComboBox2->SetItemIndex(igual);
        AplicaOperadorCriterio("CRITERIO-01", "=");
    } else {
        const bool a = q.ParamByName("ABERTO").AsString() == "S";
        const bool l = q.ParamByName("LIQUIDADO").AsString() == "S";
        const bool v = q.ParamByName("VENCIDO").AsString() == "S";
        std::vector<std::string> blocos;
        if (a && !l && !v) blocos = {"CRITERIO-A", "CRITERIO-B"};
        else if (a && l && !v) blocos = {"CRITERIO-F"};
        else if (a && !l && v) blocos = {"CRITERIO-A"};
        else if (!a && l && !v) blocos = {"CRITERIO-D"};
        else if (!a && l && v) blocos = {"CRITERIO-C"};
        else if (!a && !l && v) blocos = {"CRITERIO-A", "CRITERIO-C"};
        if (!blocos.empty()) U_KORVA::AtivaBlocoSQL(q, blocos, true);
    }
    // Only the status blocks hold it.
    if (db::TParam* p = q.Params().FindParam("HOJE")) p->SetAsDateTime(hoje);
    const int campo = ComboBox1->ItemIndex();
    const std::string texto = Word_Search->Text();
    if (!texto.empty() && campo >= 0 && campo < kCampoPeriodo) {
        const std::string bloco = Bloco(campo);
        U_KORVA::AtivaBlocoSQL(q, {bloco}, true);
        // A reopen keeps the operator of the last search, for the value too.
        if (operadorPesquisa_.empty()) operadorPesquisa_ = ComboBox2->Text();
        AplicaOperadorCriterio(bloco, operadorPesquisa_);
        const CampoPesquisa& p = kParametros[campo];
        std::string valor;
        if (p.Tipo == TipoCampo::TextoLivre) {
            valor = rtl::Trim(texto);
        } else {
            valor = rtl::Trim(foundation_detail::NaCaixa(texto, RB_Maiusculas->Checked(), RB_Minusculas->Checked()));
        }
        const std::string& op = operadorPesquisa_;
        if (op == "Contendo") valor = "%" + valor + "%";
        else if (op == "Iniciado") valor += "%";
        else if (op == "Finalizado") valor = "%" + valor;
        db::TParam& par = q.ParamByName(p.Parametro);
        switch (p.Tipo) {
            case TipoCampo::Numero: par.SetAsFloat(rtl::StrToFloat(valor)); break;
            case TipoCampo::NumeroOuZero: par.SetAsFloat(rtl::StrToFloatDef(valor, 0)); break;
            case TipoCampo::Data: par.SetAsDateTime(rtl::StrToDate(valor)); break;
            default: par.SetAsString(valor); break;
        }
    }
    if (campo == kCampoPeriodo) {
        U_KORVA::AtivaBlocoSQL(q, {Bloco(kCampoPeriodo)}, true);
        q.ParamByName("DATA_INICIAL").SetAsDateTime(rtl::DateOf(DataInicial->Date()));
        q.ParamByName("DATA_FINAL").SetAsDateTime(rtl::DateOf(DataFinal->Date()));
    }
    receivables_detail::AjustaOrdenacao(q, OrdenacaoCxGrid);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : kValores) FormatoNumero(DataSet, c, ",0.00");
    for (const char* c : kTaxas) FormatoNumero(DataSet, c, ",0.0000");
}

// ---- grid: sorting, colours, selection, inconsistencies ------------------------------------------

void TF_Titulo_Receber_Novo::view_TituloReceberSortingChanged(rtl::TObject*) {
    std::vector<vcl::TcxGridColumn*> ordenadas;
    for (int i = 0; i < view_TituloReceber->ColumnCount(); ++i)
        if (view_TituloReceber->Columns(i)->SortOrder() != vcl::soNone)
            ordenadas.push_back(view_TituloReceber->Columns(i));
    if (ordenadas.empty()) return;  // the last list stays
    // The sort order is the order in which the columns were sorted.
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](vcl::TcxGridColumn* a, vcl::TcxGridColumn* b) {
        return a->SortIndex() < b->SortIndex();
    });
    std::string lista;
    for (vcl::TcxGridColumn* c : ordenadas) {
        if (!lista.empty()) lista += ",";
        lista += c->BoundFieldName() + (c->SortOrder() == vcl::soDescending ? " DESC " : " ASC");
    }
    OrdenacaoCxGrid = lista;
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::view_TituloReceberCustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                              vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    if (AViewInfo->Selected) {
        ACanvas->Brush.Color = vcl::clNavy;
        ACanvas->Font.Color = vcl::clWhite;
        return;
    }
    ACanvas->Font.Style = {};
    const int rec = AViewInfo->GridRecord->RecordIndex();
    const rtl::Variant baixa = view_TituloReceber->DataController.Values(rec, view_TituloReceberDATA_BAIXA->Index());
    const rtl::Variant venc = view_TituloReceber->DataController.Values(rec, view_TituloReceberDATA_VENCIMENTO->Index());
    if (!baixa.IsNullOrEmpty())
        ACanvas->Font.Color = vcl::clBlack;
    else if (!venc.IsNullOrEmpty() && rtl::DateOf(venc.AsDateTime()) < rtl::Date())
        ACanvas->Font.Color = vcl::clRed;
    else
        ACanvas->Font.Color = vcl::clBlue;
}

void TF_Titulo_Receber_Novo::view_TituloReceberCHECKPropertiesChange(rtl::TObject*) { vSelecao = true; }

// A title whose slips were not generated for its inconsistencies offers them
// from its Gerado cell.
bool TF_Titulo_Receber_Novo::MostraInconsistencias(vcl::TcxCustomGridRecord* ARecord) const {
    const int rec = ARecord->RecordIndex();
    const std::string gerado =
        rtl::VarToStr(view_TituloReceber->DataController.Values(rec, view_TituloReceberGERADO->Index()));
    const rtl::Variant qtde =
        view_TituloReceber->DataController.Values(rec, view_TituloReceberQTDE_INCONSISTENCIAS->Index());
    return gerado == "Não" && !qtde.IsNullOrEmpty() && qtde.AsFloat() > 0;
}

void TF_Titulo_Receber_Novo::view_TituloReceberGERADOGetProperties(vcl::TcxGridColumn*,
                                                                   vcl::TcxCustomGridRecord* ARecord,
                                                                   vcl::TcxCustomEditProperties*& AProperties) {
    static vcl::TcxButtonEditProperties botao;
    if (MostraInconsistencias(ARecord)) {
        botao.ReadOnly = true;
        botao.OnButtonClick = [](rtl::TObject* s, int i) {
            if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->view_TituloReceberGERADOPropertiesButtonClick(s, i);
        };
        AProperties = &botao;
    }
}

void TF_Titulo_Receber_Novo::view_TituloReceberGERADOPropertiesButtonClick(rtl::TObject*, int) {
    auto* f = vcl::CreateForm<TF_Titulo_Receber_Inconsistencias>(this, F_Titulo_Receber_Inconsistencias);
    try {
        f->ShowModal();
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Titulo_Receber_Inconsistencias);
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Titulo_Receber_Inconsistencias);
}

void TF_Titulo_Receber_Novo::MarcaTitulos(int Modo) {
    db::TQuery& q = *Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) return;
    std::vector<double> chaves;
    const int chave = view_TituloReceberCHAVE->Index();
    for (int r : view_TituloReceber->RowRecords())
        chaves.push_back(view_TituloReceber->DataController.Values(r, chave).AsFloat());
    vSelecao = true;
    q.DisableControls();
    try {
        for (double c : chaves) {
            if (!q.Locate("CHAVE", rtl::Variant(c))) continue;
            const bool marcado = q.FieldByName("check").AsInteger() == 1;
            const int novo = Modo == 2 ? (marcado ? 0 : 1) : Modo;
            q.Edit();
            q.FieldByName("check").SetAsInteger(novo);
            vSelecao = true;
            q.Post();
        }
    } catch (...) {
        vSelecao = false;
        q.EnableControls();
        throw;
    }
    vSelecao = false;
    q.EnableControls();
}

void TF_Titulo_Receber_Novo::btnSelecionarTodosClick(rtl::TObject*) { MarcaTitulos(1); }
void TF_Titulo_Receber_Novo::btnDesmarcarTodosClick(rtl::TObject*) { MarcaTitulos(0); }
void TF_Titulo_Receber_Novo::btnInverterSelecaoClick(rtl::TObject*) { MarcaTitulos(2); }

std::vector<TF_Titulo_Receber_Novo::TituloMarcado> TF_Titulo_Receber_Novo::TitulosMarcados() {
    auto valor = [this](int rec, const vcl::TcxGridColumn* coluna) {
        return U_KORVA::Nvl(view_TituloReceber->DataController.Values(rec, coluna->Index()), 0).AsFloat();
    };
    std::vector<TituloMarcado> marcados;
    for (int rec : view_TituloReceber->RowRecords())
        if (valor(rec, view_TituloReceberCHECK) == 1)
            marcados.push_back({valor(rec, view_TituloReceberCHAVE), valor(rec, view_TituloReceberQTDE_BOLETOS) != 0});
    return marcados;
}

int TF_Titulo_Receber_Novo::QuantidadeSelecionados() { return int(TitulosMarcados().size()); }

int TF_Titulo_Receber_Novo::QuantidadeBoletosNovos() {
    const std::vector<TituloMarcado> marcados = TitulosMarcados();
    return int(std::count_if(marcados.begin(), marcados.end(), [](const TituloMarcado& m) { return !m.TemBoleto; }));
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const std::string& msg, double sequencial_titulo_receber) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("INSERT /*PRG #4049*/ INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA");
    q.SQL().Add("  (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)");
    q.SQL().Add("VALUES (:ID, :SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)");
    q.ParamByName("ID").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA"));
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(sequencial_titulo_receber);
    q.ParamByName("MENSAGEM").SetAsString(msg);
    q.ExecSQL();
}

namespace U_Titulo_Receber_Novo {

void TitulosReceber() {
    auto* f = vcl::CreateForm<TF_Titulo_Receber_Novo>(vcl::Application, F_Titulo_Receber_Novo);
    try {
        f->ShowModal();
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
}

}  // namespace U_Titulo_Receber_Novo
