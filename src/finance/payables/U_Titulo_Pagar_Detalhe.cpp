/*
 * Builds and runs the screen that edits one payable title on the browse's own query: MainTable is
 * F_Titulo_Pagar's Q_TituloPagar, and the title's editors are bound to the browse's data source.
 * The constructor creates controls, tabs and sub-queries, and FormCreate adds the helper dialogs
 * that FormDestroy frees. FormShow then reopens the sub-queries on the title's key and decides,
 * step by step, which controls are open, a later step overriding an earlier one. Saves pass
 * through ConfereGravacao before the title is posted and applied. FormClose asks about pending
 * changes, may refuse to close, and puts the controls back for the next showing.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/NotaEntrada.h"
#include "foundation/detail/EditBase.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using vcl::Make;
using namespace payables_detail;

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// Read at the moment a control is built, so the browse has to exist before this screen's
// constructor runs. Without it the controls are built on a null source, and nothing in FormShow
// binds them again.
db::TDataSource* FonteDoBrowse() { return F_Titulo_Pagar ? F_Titulo_Pagar->DS_TituloPagar : nullptr; }

// Builds a label and its bound editor as a pair: the label at (x, y), the editor 15 pixels lower
// and 21 high. With y = 4 the editor lands at 19, which is why the search buttons of that row are
// placed at 19. Only the editor is returned; the label can be found just by its name, "lbl_" plus
// the editor's.
template <class T>
T* Rotulado(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo, const char* campo,
            int x, int y, int largura) {
    vcl::Make<vcl::TLabel>(dono, pai, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
    T* e = vcl::Make<T>(dono, pai, nome).Bounds(x, y + 15, largura, 21);
    // The cx editors carry their binding in a DataBinding member, the others have the setters on
    // themselves. The choice is made at compile time and the branch not taken is not instantiated,
    // so one template serves both families although neither has the other's members.
    if constexpr (requires { e->DataBinding; }) {
        e->DataBinding.SetDataSource(FonteDoBrowse());
        e->DataBinding.SetDataField(campo);
    } else {
        e->SetDataSource(FonteDoBrowse());
        e->SetDataField(campo);
    }
    return e;
}

// Read-only text bound to a field of the title, with no label of its own. Callers put it 3 pixels
// below the editor's top (22 beside an editor at 19) so that the text lines up with what is typed.
vcl::TDBText* Texto(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* campo, int x, int y,
                    int largura) {
    vcl::TDBText* t = vcl::Make<vcl::TDBText>(dono, pai, nome).Bounds(x, y, largura, 17);
    t->SetDataSource(FonteDoBrowse());
    t->SetDataField(campo);
    return t;
}

// The y passed is the editor's, not the label's. In a row the button starts 2 pixels after the
// editor: the company editor covers 86 to 136, its button starts at 138, and the name follows at
// 164.
vcl::TSpeedButton* Lupa(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, int x, int y) {
    return vcl::Make<vcl::TSpeedButton>(dono, pai, nome).Caption("...").Hint("Pesquisa (F3)").Bounds(x, y, 22, 21);
}

// Sized for the 92-pixel button columns of the tabs: 4 + 84 leaves 4 pixels on the right. The
// height of 24 with callers stepping y by 26 (4, 30, 56) leaves a gap of 2 between buttons.
vcl::TSpeedButton* Botao(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* texto, int y) {
    return vcl::Make<vcl::TSpeedButton>(dono, pai, nome).Caption(texto).Bounds(4, y, 84, 24);
}

// Reopens a query on the title's key (every parameter the key names it).
void ReabrePorTitulo(db::TQuery* q, const char* parametro, const rtl::Variant& chave) {
    // A null query or one with no SQL text is left alone, not even closed. A query passed through
    // here is therefore not certain to be open afterwards, and code that reads one checks Active()
    // before IsEmpty(). The close comes first because the parameter must change before the query
    // runs again.
    if (!q || q->SQL().Text().empty()) return;
    q->Close();
    Vincula(*q, {{parametro, chave}});
    q->Open();
}

}  // namespace

// The first argument of Make is the owner, the second the visual parent, so a container has to be
// created before what is placed in it, and a query before the source or grid that shows it. The
// handlers are bound near the end, when every control they touch exists.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe;
    SetName("F_Titulo_Pagar_Detalhe");
    SetCaption("Título Pagar Detalhe");
    Width = 870;
    Height = 640;
    ClearOnFree(F_Titulo_Pagar_Detalhe);

    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Width(8).Set(&TToolButton::Style, tbsDivider);
    b_parcela = Make<TSpeedButton>(this, ToolBar1, "b_parcela")
                    .Caption("G&erar Parcelas").Hint("Gera as parcelas do Título").ShowHint(true).Size(100, 26);

    // ---- header
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(162);
    // The title's key is shown but not typed: read-only, and out of the tab order so that the
    // keyboard goes straight to the fields that can be filled.
    DBEdit5 = Rotulado<TDBEdit>(this, Panel1, "DBEdit5", "Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 4, 70);
    DBEdit5->ReadOnly = true;
    DBEdit5->TabStop = false;
    DBEdit20 = Rotulado<TDBEdit>(this, Panel1, "DBEdit20", "Empresa", "CODIGO_EMPRESA", 86, 4, 50);
    b_Empresa = Lupa(this, Panel1, "b_Empresa", 138, 19);
    DBText1 = Texto(this, Panel1, "DBText1", "RAZAO_SOCIAL_EMPRESA", 164, 22, 250);
    DBEdit13 = Rotulado<TDBEdit>(this, Panel1, "DBEdit13", "Local", "CODIGO_EMPRESA_LOCAL", 420, 4, 50);
    B_Local = Lupa(this, Panel1, "B_Local", 472, 19);
    DBText4 = Texto(this, Panel1, "DBText4", "RAZAO_SOCIAL_LOCAL", 498, 22, 240);
    DBEdit15 = Rotulado<TDBEdit>(this, Panel1, "DBEdit15", "Espécie", "CODIGO_ESPECIE", 8, 44, 60);
    DBEdit15->CharCase = ecUpperCase;
    B_Especie = Lupa(this, Panel1, "B_Especie", 70, 59);
    DBText2 = Texto(this, Panel1, "DBText2", "DESCRICAO_ESPECIE_TITULO", 96, 62, 150);
    DBEdit1 = Rotulado<TDBEdit>(this, Panel1, "DBEdit1", "Número", "NUMERO_TITULO", 250, 44, 120);
    DBEdit2 = Rotulado<TDBEdit>(this, Panel1, "DBEdit2", "Fornecedor", "CODIGO_FORNECEDOR", 380, 44, 70);
    b_Fornecedor = Lupa(this, Panel1, "b_Fornecedor", 452, 59);
    DBText3 = Texto(this, Panel1, "DBText3", "RAZAO_SOCIAL_FORNECEDOR", 478, 62, 170);
    // Built by hand rather than with Rotulado, because the label has to be hidden and shown with
    // its editor and Rotulado hands back no pointer to the label. The contract and document groups
    // both start hidden, each with its search button.
    Label18 = Make<TLabel>(this, Panel1, "Label18").Caption("Contrato").Pos(652, 44).Visible(false);
    DBEdit18 = Make<TDBEdit>(this, Panel1, "DBEdit18").Bounds(652, 59, 70, 21).Visible(false);
    DBEdit18->SetDataSource(FonteDoBrowse());
    DBEdit18->SetDataField("ID_CONTRATO");
    B_Contrato = Lupa(this, Panel1, "B_Contrato", 724, 59);
    B_Contrato->SetVisible(false);
    lblDocumento = Make<TLabel>(this, Panel1, "lblDocumento").Caption("Documento").Pos(752, 44).Visible(false);
    dbdtDocumento = Make<TDBEdit>(this, Panel1, "dbdtDocumento").Bounds(752, 59, 70, 21).Visible(false);
    dbdtDocumento->SetDataSource(FonteDoBrowse());
    dbdtDocumento->SetDataField("DOCUMENTO");
    b_Matricula = Lupa(this, Panel1, "b_Matricula", 824, 59);
    b_Matricula->SetVisible(false);
    Label32 = Make<TLabel>(this, Panel1, "Label32").Caption("Título de Nota de Entrada").Pos(700, 104);
    RG_Origem = Make<TDBRadioGroup>(this, Panel1, "RG_Origem").Caption("Origem").Bounds(8, 84, 684, 74);
    RG_Origem->SetDataSource(FonteDoBrowse());
    RG_Origem->SetDataField("ORIGEM");
    RG_Origem->Columns = 4;

    // ---- tabs
    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    // Takes the page member by reference, so one call creates the page and stores it. The tabs
    // appear in the order of the calls below.
    auto aba = [&](TTabSheet*& t, const char* nome, const char* texto) {
        t = Make<TTabSheet>(this, PageControl1, nome).Caption(texto);
    };
    aba(TabSheet1, "TabSheet1", "Documento");
    aba(TabSheet2, "TabSheet2", "Distribuição Financeira");
    aba(tbFavorecido, "tbFavorecido", "Favorecido");
    aba(TabSheet4, "TabSheet4", "Modalidade Pagamento");
    aba(TabSheet3, "TabSheet3", "Histórico Pagamento");
    aba(TabSheet5, "TabSheet5", "Ocorrências");
    aba(tabAnexos, "tabAnexos", "Anexos");
    aba(TabSheet6, "TabSheet6", "Nota Entrada");
    aba(TabSheet7, "TabSheet7", "Histórico Cancelamento PagFor");
    aba(tbs_Conversao, "tbs_Conversao", "Conversão");
    aba(tabTitulosAdiantamento, "tabTitulosAdiantamento", "Títulos de Adiantamento");
    aba(tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    aba(tbsHistoricoAprovacao, "tbsHistoricoAprovacao", "Histórico Aprovação");

    // ---- Documento
    TTabSheet* doc = TabSheet1;
    Label6 = Make<TLabel>(this, doc, "Label6").Caption("Emissão").Pos(8, 4);
    // The issue date starts disabled. Further down it appears in the lists that close controls,
    // not in the ones that open them, so adding it to an opening list would change who can alter
    // it.
    DBDateEdit1 = Make<TDBDateEdit>(this, doc, "DBDateEdit1").Bounds(8, 19, 90, 21).Enabled(false);
    DBDateEdit1->SetDataSource(FonteDoBrowse());
    DBDateEdit1->SetDataField("DATA_EMISSAO");
    DBDateEdit2 = Rotulado<TDBDateEdit>(this, doc, "DBDateEdit2", "Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", 106, 4, 110);
    DBDateEdit3 = Rotulado<TDBDateEdit>(this, doc, "DBDateEdit3", "Vencimento", "DATA_VENCIMENTO", 224, 4, 90);
    DBEdit4 = Rotulado<TDBEdit>(this, doc, "DBEdit4", "Moeda", "CODIGO_INDICE", 322, 4, 40);
    b_indice = Lupa(this, doc, "b_indice", 364, 19);
    DBText5 = Texto(this, doc, "DBText5", "DESCRICAO_INDICE", 390, 22, 120);
    Label45 = Make<TLabel>(this, doc, "Label45").Caption("Cotação Dia").Pos(520, 4).Visible(false);
    DBText28 = Texto(this, doc, "DBText28", "COTACAO_DIA", 520, 22, 160);
    DBText28->SetVisible(false);
    DBEdit7 = Rotulado<TDBEdit>(this, doc, "DBEdit7", "Valor", "VALOR", 8, 44, 100);
    DBEdit8 = Rotulado<TDBEdit>(this, doc, "DBEdit8", "Multa", "MULTA", 116, 44, 80);
    dbMultaPerc = Rotulado<TDBEdit>(this, doc, "dbMultaPerc", "%", "JUROS_MULTA", 200, 44, 44);
    DBEdit9 = Rotulado<TDBEdit>(this, doc, "DBEdit9", "Mora Diária", "MORA_DIARIA", 252, 44, 80);
    dbMoraPerc = Rotulado<TDBEdit>(this, doc, "dbMoraPerc", "%", "JUROS_MORA", 336, 44, 44);
    DBEdit12 = Rotulado<TDBEdit>(this, doc, "DBEdit12", "Valor Juros", "VALOR_JUROS", 388, 44, 80);
    DBEdit14 = Rotulado<TDBEdit>(this, doc, "DBEdit14", "Despesas", "DESPESAS", 476, 44, 80);
    Make<TLabel>(this, doc, "lbl_DBText7").Caption("Abatimento").Pos(564, 44);
    DBText7 = Texto(this, doc, "DBText7", "ABATIMENTO", 564, 62, 80);
    DBEdit11 = Rotulado<TDBEdit>(this, doc, "DBEdit11", "Nº Título Banco", "NUMERO_TITULO_BANCO", 8, 84, 120);
    DBEdit16 = Rotulado<TDBEdit>(this, doc, "DBEdit16", "Desconto Diário", "DESCONTO_DIARIO", 136, 84, 90);
    DBEdit10 = Rotulado<TDBEdit>(this, doc, "DBEdit10", "Banco Portador", "CODIGO_BANCO", 234, 84, 50);
    b_Banco = Lupa(this, doc, "b_Banco", 286, 99);
    DBText6 = Texto(this, doc, "DBText6", "NOME_BANCO", 312, 102, 150);
    dbEdtTaxaBoleto = Rotulado<TDBEdit>(this, doc, "dbEdtTaxaBoleto", "Taxa de Boleto", "TAXA_BOLETO", 470, 84, 80);
    // This editor goes through the DataBinding branch of Rotulado. The discount, its type and its
    // limit date form one group, and the show sequence opens or closes the three together in
    // several steps.
    DedureDBCalcEdit4 = Rotulado<TcxDBCalcEdit>(this, doc, "DedureDBCalcEdit4", "Desconto", "DESCONTO", 8, 124, 80);
    DBComboBox1 = Rotulado<TDBComboBox>(this, doc, "DBComboBox1", "%/$", "DESC_TIPO_DESCONTO", 96, 124, 44);
    // A drop-down list takes no free text, so the field can receive from this control just one of
    // the two items added here.
    DBComboBox1->Style = csDropDownList;
    DBComboBox1->Items.Add("%");
    DBComboBox1->Items.Add("$");
    DBDateEdit4 = Rotulado<TDBDateEdit>(this, doc, "DBDateEdit4", "Até", "DATA_DESCONTO", 148, 124, 90);
    Make<TLabel>(this, doc, "lbl_DBText8").Caption("Valor Atualizado").Pos(250, 124);
    DBText8 = Texto(this, doc, "DBText8", "VALOR_ATUALIZADO", 250, 142, 100);
    Make<TLabel>(this, doc, "lbl_DBText9").Caption("Valor Líquido").Pos(360, 124);
    DBText9 = Texto(this, doc, "DBText9", "VALOR_LIQUIDO", 360, 142, 100);
    pnlFechamentoCambio = Make<TPanel>(this, doc, "pnlFechamentoCambio").Caption("").Bounds(560, 84, 260, 60).Visible(false);
    Make<TLabel>(this, pnlFechamentoCambio, "lblFechamentoCambio").Caption("Fechamento Câmbio").Pos(4, 2);
    cxDBDateEdit1 = Make<TcxDBDateEdit>(this, pnlFechamentoCambio, "cxDBDateEdit1").Bounds(4, 20, 100, 21);
    cxDBDateEdit1->DataBinding.SetDataSource(FonteDoBrowse());
    cxDBDateEdit1->DataBinding.SetDataField("DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = Make<TDBEdit>(this, pnlFechamentoCambio, "DBEdit3").Bounds(110, 20, 100, 21);
    DBEdit3->SetDataSource(FonteDoBrowse());
    DBEdit3->SetDataField("VALOR_FECHAMENTO_CAMBIO");
    pnlOrdemVenda = Make<TPanel>(this, doc, "pnlOrdemVenda").Bounds(470, 124, 360, 44).Visible(false);
    Make<TLabel>(this, pnlOrdemVenda, "lblPnlOrdemVenda").Caption("Ordem de Venda").Pos(4, 2);
    edtOrdemExp = Make<TDBEdit>(this, pnlOrdemVenda, "edtOrdemExp").Bounds(4, 18, 70, 21);
    edtOrdemExp->SetDataSource(FonteDoBrowse());
    edtOrdemExp->SetDataField("ID_ORDEM_VENDA");
    btnOrdemVenda = Lupa(this, pnlOrdemVenda, "btnOrdemVenda", 76, 18);
    lblOrdemVenda = Make<TLabel>(this, pnlOrdemVenda, "lblOrdemVenda").Caption("").Pos(104, 21);
    pgcObservacao = Make<TPageControl>(this, doc, "pgcObservacao").Bounds(8, 172, 820, 120);
    tbsObservacaoPagar = Make<TTabSheet>(this, pgcObservacao, "tbsObservacaoPagar").Caption("Observação");
    tbsObservacaoPagamentoEletronico =
        Make<TTabSheet>(this, pgcObservacao, "tbsObservacaoPagamentoEletronico").Caption("Observação Pagamento Eletrônico");
    edmObservacao = Make<TDBMemo>(this, tbsObservacaoPagar, "edmObservacao").Align(alClient);
    edmObservacao->SetDataSource(FonteDoBrowse());
    edmObservacao->SetDataField("OBSERVACAO");
    // The two observation memos have different limits, 1024 characters here and 40 for the
    // electronic payment one, so text copied from one to the other may not fit.
    edmObservacao->MaxLength = 1024;
    edmObservacaoPagEletronico = Make<TDBMemo>(this, tbsObservacaoPagamentoEletronico, "edmObservacaoPagEletronico").Align(alClient);
    edmObservacaoPagEletronico->SetDataSource(FonteDoBrowse());
    edmObservacaoPagEletronico->SetDataField("OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico->MaxLength = 40;

    // ---- the other tabs' controls the lifecycle switches
    TPanel* botoesCusto = Make<TPanel>(this, TabSheet2, "pnlBotoesCusto").Align(alRight).Width(92);
    b_adiciona = Botao(this, botoesCusto, "b_adiciona", "A&diciona", 4);
    b_modifica = Botao(this, botoesCusto, "b_modifica", "M&odifica", 30);
    b_exclui = Botao(this, botoesCusto, "b_exclui", "E&xclui", 56);
    Panel12 = Make<TPanel>(this, TabSheet2, "Panel12").Align(alTop).Height(30).Visible(false);
    Make<TLabel>(this, Panel12, "lblTabela").Caption("Tabela").Pos(4, 8);
    Edit2 = Make<TEdit>(this, Panel12, "Edit2").Bounds(48, 4, 60, 21);
    SpeedButton4 = Lupa(this, Panel12, "SpeedButton4", 110, 4);
    SpeedButton5 = Make<TSpeedButton>(this, Panel12, "SpeedButton5").Caption("Aplicar").Bounds(136, 4, 60, 22);
    Label44 = Make<TLabel>(this, Panel12, "Label44").Caption("").Pos(204, 8).FontColor(clNavy).FontStyle({fsBold});
    TPanel* saldo = Make<TPanel>(this, TabSheet2, "pnlSaldoCusto").Align(alBottom).Height(24);
    Make<TLabel>(this, saldo, "lblValorTitulo").Caption("Valor Título").Pos(4, 4);
    DBText14 = Texto(this, saldo, "DBText14", "VALOR", 80, 4, 100);
    Make<TLabel>(this, saldo, "lblDistribuido").Caption("Distribuído").Pos(190, 4);
    // Created without Texto, as is DBText12: that helper would bind them to the title, and the
    // distributed amount and the balance are not read from the title's record.
    DBText13 = Make<TDBText>(this, saldo, "DBText13").Bounds(260, 4, 100, 17);
    Make<TLabel>(this, saldo, "lblADistribuir").Caption("A Distribuir").Pos(370, 4);
    DBText12 = Make<TDBText>(this, saldo, "DBText12").Bounds(440, 4, 100, 17);
    DBGrid2 = Make<TDBGrid>(this, TabSheet2, "DBGrid2").Align(alClient);
    DBGrid2->ReadOnly = true;
    DBGrid2->PopupMenu = PopupMenu2;

    // What of the title is still to be placed in a modality.
    TPanel* carteira = Make<TPanel>(this, TabSheet4, "pnlValorCarteira").Align(alTop).Height(26);
    Make<TLabel>(this, carteira, "lblValorCarteira").Caption("Valor Carteira").Pos(4, 5);
    DBTextValorCarteira = Texto(this, carteira, "DBTextValorCarteira", "VALOR_CARTEIRA", 90, 5, 100);
    TPanel* botoesModalidade = Make<TPanel>(this, TabSheet4, "pnlBotoesModalidade").Align(alRight).Width(92);
    SpeedButton1 = Botao(this, botoesModalidade, "SpeedButton1", "Ad&iciona", 4);
    SpeedButton2 = Botao(this, botoesModalidade, "SpeedButton2", "&Modifica", 30);
    SpeedButton3 = Botao(this, botoesModalidade, "SpeedButton3", "Excl&ui", 56);
    DBGrid3 = Make<TDBGrid>(this, TabSheet4, "DBGrid3").Align(alClient);
    DBGrid3->ReadOnly = true;
    edtFavorecido = Rotulado<TDBEdit>(this, tbFavorecido, "edtFavorecido", "Favorecido", "CODIGO_FAVORECIDO", 8, 4, 70);
    btnFavorecido = Lupa(this, tbFavorecido, "btnFavorecido", 80, 19);
    lblCNPJ = Make<TLabel>(this, tbFavorecido, "lblCNPJ").Caption("CNPJ").Pos(8, 44);

    TPanel* rodapeBaixa = Make<TPanel>(this, TabSheet3, "pnlRodapeBaixa").Align(alBottom).Height(60);
    b_imprimir = Make<TSpeedButton>(this, rodapeBaixa, "b_imprimir").Caption("Im&prime").Hint("Imprime Histórico Pagamento").Bounds(4, 4, 80, 24);
    lbMoedaNacional = Make<TLabel>(this, rodapeBaixa, "lbMoedaNacional").Caption("Moeda Nacional").Pos(100, 4);
    lbMoedaEstrangeira = Make<TLabel>(this, rodapeBaixa, "lbMoedaEstrangeira").Caption("").Pos(400, 4);
    LbNacional = Make<TLabel>(this, rodapeBaixa, "LbNacional").Caption("Liquidado").Pos(100, 24);
    LbEstrangeira1 = Make<TLabel>(this, rodapeBaixa, "LbEstrangeira1").Caption("Liquidado").Pos(400, 24);
    LbEstrangeira2 = Make<TLabel>(this, rodapeBaixa, "LbEstrangeira2").Caption("Liquidado").Pos(400, 40);
    DBGrid1 = Make<TDBGrid>(this, TabSheet3, "DBGrid1").Align(alClient);
    DBGrid1->ReadOnly = true;

    TPanel* botoesOcorrencia = Make<TPanel>(this, TabSheet5, "pnlBotoesOcorrencia").Align(alRight).Width(92);
    b_add_ocorrencia = Botao(this, botoesOcorrencia, "b_add_ocorrencia", "Adiciona", 4);
    b_del_ocorrencia = Botao(this, botoesOcorrencia, "b_del_ocorrencia", "Exclui", 30);
    DBGrid4 = Make<TDBGrid>(this, TabSheet5, "DBGrid4").Align(alClient);
    DBGrid4->ReadOnly = true;
    TPanel* botoesAnexos = Make<TPanel>(this, tabAnexos, "pnlBotoesAnexos").Align(alRight).Width(92);
    B_AdicionaAnexos = Botao(this, botoesAnexos, "B_AdicionaAnexos", "&Adiciona", 4);
    B_ModificaAnexos = Botao(this, botoesAnexos, "B_ModificaAnexos", "&Modifica", 30);
    B_ExcluiAnexos = Botao(this, botoesAnexos, "B_ExcluiAnexos", "E&xclui   ", 56);
    DBGridAnexos = Make<TDBGrid>(this, tabAnexos, "DBGridAnexos").Align(alClient);
    DBGridAnexos->ReadOnly = true;
    TPanel* botoesNota = Make<TPanel>(this, TabSheet6, "pnlBotoesNota").Align(alRight).Width(92);
    SpeedButton6 = Botao(this, botoesNota, "SpeedButton6", "&Vencimentos", 4);
    B_AnexosNotaEntrada = Botao(this, botoesNota, "B_AnexosNotaEntrada", " &Anexos", 30);
    DBGrid5 = Make<TDBGrid>(this, TabSheet6, "DBGrid5").Align(alClient);
    DBGrid5->ReadOnly = true;

    // ---- sub-queries
    Q_Total = NovaConsulta(this, "Q_Total");
    Q_TipoBaixa = NovaConsulta(this, "Q_TipoBaixa");
    Q_NotaEntrada = NovaConsulta(this, "Q_NotaEntrada");
    DS_NotaEntrada = NovaFonte(this, "DS_NotaEntrada", Q_NotaEntrada);
    DBGrid5->SetDataSource(DS_NotaEntrada);
    Q_TitulosAdiantamento = NovaConsulta(this, "Q_TitulosAdiantamento");
    Q_ConversaoOrigem = NovaConsulta(this, "Q_ConversaoOrigem");
    Q_ConversaoDestino = NovaConsulta(this, "Q_ConversaoDestino");
    Q_Baixa = NovaConsulta(this, "Q_Baixa");
    DS_Baixa = NovaFonte(this, "DS_Baixa", Q_Baixa);
    DBGrid1->SetDataSource(DS_Baixa);
    Q_ConfigKorva = NovaConsulta(this, "Q_ConfigKorva");
    Q_Resumo = NovaConsulta(this, "Q_Resumo");
    Q_HistoricoCancelamentoPagFor = NovaConsulta(this, "Q_HistoricoCancelamentoPagFor");
    Q_HistoricoCancelamento = NovaConsulta(this, "Q_HistoricoCancelamento");
    Q_HistoricoAprovacao = NovaConsulta(this, "Q_HistoricoAprovacao");
    // Also fills the update object and the data source passed as the last two arguments, so
    // DS_Custo_Titulo_Pagar can be given to the grid just below; before this call it is not set.
    // The same holds for the modality, occurrence and attachment queries.
    Q_Custo_Titulo_Pagar = NovaConsultaGravavel(this, "Q_Custo_Titulo_Pagar", "Upd_Custo_Titulo_Pagar", "DS_Custo_Titulo_Pagar", Upd_Custo_Titulo_Pagar, DS_Custo_Titulo_Pagar);
    DBGrid2->SetDataSource(DS_Custo_Titulo_Pagar);
    Q_Total_Custo = NovaConsulta(this, "Q_Total_Custo");
    DS_Total_Custo = NovaFonte(this, "DS_Total_Custo", Q_Total_Custo);
    Q_Titulo_Modalidade = NovaConsultaGravavel(this, "Q_Titulo_Modalidade", "Upd_Titulo_Modalidade", "DS_Titulo_Modalidade", Upd_Titulo_Modalidade, DS_Titulo_Modalidade);
    DBGrid3->SetDataSource(DS_Titulo_Modalidade);
    Q_Total_Modalidade = NovaConsulta(this, "Q_Total_Modalidade");
    Q_HistoricoOcorrencia = NovaConsultaGravavel(this, "Q_HistoricoOcorrencia", "Upd_HistoricoOcorrencia", "DS_HistoricoOcorrencia", Upd_HistoricoOcorrencia, DS_HistoricoOcorrencia);
    DBGrid4->SetDataSource(DS_HistoricoOcorrencia);
    Q_TituloPagarAnexos = NovaConsultaGravavel(this, "Q_TituloPagarAnexos", "UPD_TituloPagarAnexos", "DS_TituloPagarAnexos", UPD_TituloPagarAnexos, DS_TituloPagarAnexos);
    DBGridAnexos->SetDataSource(DS_TituloPagarAnexos);
    // Gives the highest number of approvals required for the title's company, a null setting
    // counting as 1. When the company is null or 0 the second condition holds for every row, so
    // the result is the highest of all companies. MAX without grouping returns one row even when
    // nothing matches, so the field can be read without testing for an empty result.
    Q_Parametros = NovaConsulta(
        this, "Q_Parametros",
        {"SELECT /*PRG #4043*/ MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA",
         "  FROM KORVA_FIN.PARAMETROS",
         " WHERE (CODIGO_EMPRESA = :CODIGO_EMPRESA OR NVL(:CODIGO_EMPRESA, 0) = 0)"});
    Q_Conversao = NovaConsulta(this, "Q_Conversao",
                           {"SELECT /*PRG #4043*/ * FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR",
                            " WHERE SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR"});
    // The amount is computed by the database for its own current day: TRUNC(SYSDATE) drops the
    // time, and the workstation's clock plays no part.
    Q_ValorAtualizado = NovaConsulta(
        this, "Q_ValorAtualizado",
        {"select /* PRG #4044 */ KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE) )  valor_atualizado",
         "  from KORVA_FIN.TITULO_PAGAR T", " where T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"});
    // For origin T the exchange value is the one passed in VALOR; for other origins it is the
    // value of the currency's index on the date given in HOJE. Selecting from DUAL yields exactly
    // one row, whatever the parameters are.
    Q_Cotacao = NovaConsulta(this, "Q_Cotacao",
                         {"SELECT /*PRG #4044*/ DECODE(:ORIGEM, 'T', :VALOR, KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) VALOR_CAMBIO,",
                          "       KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE",
                          "  FROM DUAL"});
    // Picks the mask by the kind of person: J takes the CNPJ mask, F the CPF mask, and another
    // value gives null because DECODE has no default here.
    Q_Aux = NovaConsulta(this, "Q_Aux",
                     {"SELECT /*PRG #4044*/ DECODE(:TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) MASCARA",
                      "  FROM KORVA.CONFIG_KORVA C"});

    // ---- events
    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    OnDestroy = rtl::Bind(this, &Self::FormDestroy);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
    b_parcela->OnClick = rtl::Bind(this, &Self::b_parcelaClick);
    PageControl1->OnChange = rtl::Bind(this, &Self::PageControl1Change);
    // These run last, once all the controls and queries above have been created, so they may use
    // them freely. Moving one up would let it meet pointers that are not yet set.
    LigaDocumento();
    MontaAbasOrigem();
    MontaAbaDistribuicao();
    MontaAbaModalidade();
    MontaAbaOcorrencias();
    MontaAbaAnexos();
}

// ---- creation and destruction ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    nao_gravou = false;
    PreencheOrigens();
    // The lookup gives a negative index when origin A is not in the list, and then there is no
    // item to switch. FormShow repeats this with the value the flag has at that time.
    if (int i = IndiceOrigem("A"); i >= 0) RG_Origem->SetItemEnabled(i, AdiantamentoFornecedorDetalhe);
    // The screen's dialogs live as long as it does (an instance left over is
    // freed first).
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Ocorrencia);
    // Dialogs owned by the Application are not freed along with this screen, so FormDestroy has to
    // free them. The modality dialog is the exception, being owned by the screen.
    vcl::CreateForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>(vcl::Application, F_Titulo_Pagar_Detalhe_Ocorrencia);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Modalidade);
    vcl::CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(this, F_Titulo_Pagar_Detalhe_Modalidade);
    rtl::TComponent::FreeAndNil(F_GerarParcelasContasPagar);
    vcl::CreateForm<TF_GerarParcelasContasPagar>(vcl::Application, F_GerarParcelasContasPagar);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Anexos);
    vcl::CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>(vcl::Application, F_Titulo_Pagar_Detalhe_Anexos);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Custo);
    F_Titulo_Pagar_Detalhe_Custo = vcl::CreateForm<TF_Titulo_Pagar_Detalhe_Custo>(vcl::Application, this);
}

// Mirrors FormCreate. FreeAndNil also clears the global pointers, so code that tests them does not
// find a freed dialog, and the next FormCreate has nothing left over to free. Freeing the modality
// dialog here is no double free: a component that goes first leaves its owner's list.
void TF_Titulo_Pagar_Detalhe::FormDestroy(rtl::TObject*) {
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Ocorrencia);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Modalidade);
    rtl::TComponent::FreeAndNil(F_GerarParcelasContasPagar);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Anexos);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe_Custo);
}

// ---- helpers ---------------------------------------------------------------------------------

db::TQuery& TF_Titulo_Pagar_Detalhe::Titulo() const { return *MainTable; }
// The two state tests accept a missing MainTable and answer false. Titulo() dereferences it with
// no test, so it may be called only once the table is set, which FormShow sees to in its first
// line.
bool TF_Titulo_Pagar_Detalhe::Inserindo() const { return MainTable && MainTable->State() == db::dsInsert; }
// True for a new title as well as for one being changed. That lets callers write "if not Editando,
// Edit" without disturbing an insert; code meant for existing titles alone has to compare the
// state with dsEdit.
bool TF_Titulo_Pagar_Detalhe::Editando() const {
    return MainTable && (MainTable->State() == db::dsInsert || MainTable->State() == db::dsEdit);
}

// Moves every detail query to the title now current: each is closed, given the key and opened
// again. It also sets what depends on the rows found, namely the print button and two tabs, so
// those settings are right only until the title changes and must be redone by calling this again.
void TF_Titulo_Pagar_Detalhe::ReabreSubQueries() {
    const rtl::Variant chave = Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // Not done with ReabrePorTitulo because two parameters are needed, the key and the server's
    // date without its time. Unlike that helper it closes the query even when there is no SQL, so
    // payments of the previous title do not stay on screen.
    Q_Baixa->Close();
    if (!Q_Baixa->SQL().Text().empty()) {
        Vincula(*Q_Baixa, {{"sequencial", chave}, {"HOJE", rtl::Variant(rtl::DateOf(U_KORVA::RetornaDataServidor()))}});
        Q_Baixa->Open();
    }
    // Printing the history needs at least one payment. Active() is tested first because the query
    // is still closed when it has no SQL text.
    b_imprimir->SetEnabled(Q_Baixa->Active() && !Q_Baixa->IsEmpty());
    for (db::TQuery* q : {Q_ConfigKorva, Q_Resumo})
        ReabrePorTitulo(q, "sequencial_titulo_pagar", chave);
    Q_Cotacao->Close();
    // The origin is taken from the radio group, what the clerk sees, and not from the field.
    Q_Cotacao->ParamByName("ORIGEM").SetAsString(RG_Origem->Value());
    Q_Cotacao->ParamByName("VALOR").SetValue(Titulo().FieldByName("VALOR_CAMBIO").Value());
    Q_Cotacao->ParamByName("HOJE").SetValue(Titulo().FieldByName("DATA_EMISSAO").Value());
    Q_Cotacao->ParamByName("CODIGO_INDICE").SetValue(Titulo().FieldByName("CODIGO_INDICE").Value());
    Q_Cotacao->Open();
    Formata(*Q_Cotacao, {"VALOR_CAMBIO", "COTACAO_HOJE"}, ",0.00");
    for (db::TQuery* q : {Q_Custo_Titulo_Pagar, Q_Titulo_Modalidade, Q_Total_Modalidade, Q_HistoricoOcorrencia,
                          Q_TituloPagarAnexos, Q_HistoricoCancelamentoPagFor})
        ReabrePorTitulo(q, "SEQUENCIAL_TITULO_PAGAR", chave);
    // The tab is there only when the title has cancelled electronic payments to show. It must
    // follow the loop above, which opens the query; before it the answer would belong to the title
    // shown earlier.
    TabSheet7->SetTabVisible(Q_HistoricoCancelamentoPagFor->Active() && !Q_HistoricoCancelamentoPagFor->IsEmpty());
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetValue(Titulo().FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametros->Open();
    ReabrePorTitulo(Q_HistoricoAprovacao, "sequencial_titulo_pagar", chave);
    // One approval leaves no sequence to follow, so the tab needs a company that asks for more: 1
    // hides it, 2 shows it, and a null setting, read as 1, hides it.
    tbsHistoricoAprovacao->SetTabVisible(Num(Q_Parametros->FieldByName("QTDE_APROVACAO_FINANCEIRA").Value()) > 1);
    ReabrePorTitulo(Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", chave);
    ReabrePorTitulo(Q_TipoBaixa, "CHAVE", chave);
}

// Paints the nine main header and date editors by what the clerk can do: window colour when
// enabled and not read-only, button-face grey otherwise. It has to run after the steps that enable
// and disable, since it only reads the state and does not follow later changes. It also replaces a
// colour set by hand earlier on one of these editors.
void TF_Titulo_Pagar_Detalhe::Cores() {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2,
                                                                  DBDateEdit3, DBEdit7, DBEdit2, DBEdit4}) {
        // Read-only exists on the plain edit family. For a control outside it the cast gives null,
        // and its Enabled state alone decides.
        auto* e = dynamic_cast<vcl::TCustomEdit*>(c);
        const bool aberto = c->Enabled() && !(e && e->ReadOnly);
        c->Color = aberto ? vcl::clWindow : vcl::clBtnFace;
    }
}

// ---- the show sequence -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormShow(rtl::TObject* Sender) {
    using vcl::TControl;
    // Titulo() on the next line dereferences MainTable, so the browse's query is taken here when
    // no table was set yet.
    if (!MainTable && F_Titulo_Pagar) MainTable = F_Titulo_Pagar->Q_TituloPagar;
    db::TQuery& t = Titulo();
    fornecedorDoFavorecido_ = t.FieldByName("CODIGO_FORNECEDOR").Value();
    const bool inbound = Aberturas::NotaEntradaDetalheNovo != nullptr;
    const bool aprovacaoPagamento = Configuracao("APROVACAO_PAGAMENTO") == "1";
    const bool replicacao = Configuracao("utiliza_replicacao_dados") == "1";
    const std::string calculo = Configuracao("CALCULO_FATURAMENTO");
    // Applies one state to a whole list. Because the steps share many controls, the last list
    // naming a control wins, and swapping two steps can change the result even when each looks
    // independent.
    auto habilita = [](std::initializer_list<TControl*> cs, bool v) {
        for (TControl* c : cs) c->SetEnabled(v);
    };
    // With data replication on, the company is both disabled and read-only; with it off, both are
    // lifted. Setting the two together keeps a later enable from leaving the editor open for
    // typing by accident.
    auto empresaPorReplicacao = [&] {
        DBEdit20->SetEnabled(!replicacao);
        DBEdit20->ReadOnly = replicacao;
    };
    // Reads the origin from the field at the moment of the call. Origins M, T and A get the
    // incoming-invoice label and tab; for the others both are hidden.
    auto notaEntradaPorOrigem = [&] {
        const std::string o = t.FieldByName("ORIGEM").AsString();
        const bool mta = o == "M" || o == "T" || o == "A";
        Label32->SetVisible(mta);
        TabSheet6->SetTabVisible(mta);
    };

    // 1
    aplicadoNoFechamento_ = false;
    pgcObservacao->SetActivePage(tbsObservacaoPagar);
    ReabrePorTitulo(Q_Total, "Chave", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    LayoutAbaNotaEntrada();
    aprovacao = false;
    sql_baixa = Q_Baixa->SQL().Text();
    if (calculo == "METODO_C") Label6->SetCaption("Movimento");

    // 2
    FirstTabField = RG_Origem->Enabled() ? static_cast<vcl::TWinControl*>(RG_Origem)
                    : DBEdit13->Enabled() ? static_cast<vcl::TWinControl*>(DBEdit13)
                    : DBEdit20->Enabled() ? static_cast<vcl::TWinControl*>(DBEdit20)
                                          : static_cast<vcl::TWinControl*>(DBEdit15);
    TF_DetailGrid2::FormShow(Sender);
    plano_contas_unificado = int(Num(U_KORVA::RetornaConfiguracao("plano_contas_unificado")));
    if (F_Titulo_Pagar) MainTable = F_Titulo_Pagar->Q_TituloPagar;
    PageControl1->SetActivePage(TabSheet1);
    // The amounts take the display format of VALOR rather than one written here, so a change in
    // the format of the title's value carries over to them.
    Formata(t, {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"},
            FormatoDe(t, "VALOR"));

    // 3
    LayoutPaineisMoeda();
    // Must stay ahead of step 13, which looks at the payments in Q_Baixa to decide whether the
    // currency may still change.
    ReabreSubQueries();

    // 4
    if (Editando() && t.FieldByName("ORIGEM").IsNull()) t.FieldByName("ORIGEM").SetAsString("M");

    // 5
    rtl::Variant pedido = Valor({"SELECT /*PRG #4044*/ PEDIDO_CHEQUE FROM KORVA_FIN.TITULO_PAGAR",
                                 " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL"},
                                {{"SEQUENCIAL", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    // A notice only: the title with a cheque already requested opens as usual and the steps go on.
    if (Num(pedido) == 1)
        vcl::MessageDlg("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", vcl::mtInformation, {vcl::mbOK});

    // 6, 7
    const std::string situacao = t.FieldByName("SITUACAO_APROVACAO").AsString();
    // Both A and V count as decided for the locking below; any other situation, null included, is
    // treated as still open to change.
    const bool aprovadoOuVisto = situacao == "A" || situacao == "V";
    // A copy taken after step 4, so a title being edited with no origin reads as M here. Steps 16,
    // 17, 21 and 22 use this copy, and a change made to the field in between would not reach them.
    const std::string origem = t.FieldByName("ORIGEM").AsString();
    // Three cases. A new title opens its main fields. An existing one is looked at only when the
    // installation approves payments, and then by whether it was approved. With no approval
    // configured nothing is switched here and step 10 decides. When the screen is opened from an
    // incoming invoice, the origin group is left as the caller set it.
    if (t.State() == db::dsInsert) {
        if (!inbound) RG_Origem->SetEnabled(true);
        habilita({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                  DBEdit2, b_Fornecedor},
                 true);
        notaEntradaPorOrigem();
    } else if (aprovacaoPagamento) {
        if (!aprovadoOuVisto) {
            if (!inbound) RG_Origem->SetEnabled(true);
            habilita({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                      b_Fornecedor, DedureDBCalcEdit4, DBComboBox1, DBDateEdit4},
                     true);
            notaEntradaPorOrigem();
            empresaPorReplicacao();
        } else {
            // An approved title is closed for origins other than P, yet its number and both
            // observations stay open because they are set again right after the list. For origin P
            // the main fields stay open and the incoming-invoice tab is hidden instead.
            if (origem != "P") {
                if (!inbound) RG_Origem->SetEnabled(false);
                habilita({DBEdit13, B_Local, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                          DBEdit7, DBEdit2, b_Fornecedor, DedureDBCalcEdit4, DBComboBox1, DBDateEdit4},
                         false);
                DBEdit1->SetEnabled(true);
                TabSheet6->SetTabVisible(true);
                edmObservacao->ReadOnly = false;
                edmObservacaoPagEletronico->ReadOnly = false;
            } else {
                if (!inbound) RG_Origem->SetEnabled(true);
                habilita({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
                TabSheet6->SetTabVisible(false);
            }
            empresaPorReplicacao();
            rtl::Variant altera = Valor({"SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO",
                                         " WHERE USERNAME = USER"});
            // Counting the rows tells a user without an employee record from one whose permission
            // is 0. Without a record, altera_distribuicao and the three buttons keep their state;
            // with one, the permission rules them. Step 10 uses the flag again, so it has to be
            // settled before that.
            auto linha = Abre({"SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"});
            if (Num(linha->Fields(0).Value()) > 0) {
                altera_distribuicao = Num(altera) != 0;
                habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
            }
        }
    }

    // 8
    if (!t.FieldByName("DATA_INTEGRACAO").IsNull() && Num(t.FieldByName("NUMERO_RECNO_DATAFLEX").Value()) != 0 && !inbound)
        RG_Origem->SetEnabled(true);
    // Cleared for this showing. FormClose takes the value 1 as the sign that instalments were
    // generated and that the browse must search them again.
    gerou_parcela = 0;

    // 9
    if (INotaEntradaDetalheNovo* ne = Aberturas::NotaEntradaDetalheNovo) {
        // The invoice screen adds titles by program. When it has no due date to give, both dates
        // are emptied so that the clerk fills them rather than accepting a leftover.
        const std::string flag = ne->FlagTitulo();
        if (flag == "Adiciona" && ne->InsereDataVencimentoTitulo().empty()) {
            t.FieldByName("DATA_VENCIMENTO_ORIGINAL").Clear();
            t.FieldByName("DATA_VENCIMENTO").Clear();
        }
        if (flag == "Adiciona" || flag == "AdicionaImpostoRetido") {
            // The exit handlers are called directly because the focus does not pass through the
            // local and company editors, so leaving them would not trigger the work. The focus
            // then goes to the due date, when it can take it.
            DBEdit13Exit(DBEdit13);
            DBEdit20Exit(DBEdit20);
            if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
        }
    }

    // 10
    AtivaDesativaControle();

    // 11
    if (calculo == "METODO_C") {
        const rtl::Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
        rtl::Variant recno = Valor({"SELECT /*PRG #4044*/ NUMERO_RECNO_DATAFLEX FROM KORVA_FIN.TITULO_PAGAR",
                                    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL"},
                                   {{"SEQUENCIAL", chave}});
        // A title that has a Dataflex record number gets its local and supplier opened again,
        // after step 10 may have closed them.
        if (!recno.IsNullOrEmpty()) {
            habilita({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
            DBEdit2->Color = vcl::clWindow;
        }
        if (Editando()) {
            // The outer join against DUAL returns one row even for a title not yet stored, with
            // its columns null, so the fields can be read without an emptiness test. The days are
            // counted from the due date on screen, not the stored one.
            auto g = Abre({"SELECT /*PRG #4044*/ T.NUMERO_RECNO_DATAFLEX, T.SITUACAO_APROVACAO,",
                           "       TRUNC(:DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) DIAS",
                           "  FROM DUAL, KORVA_FIN.TITULO_PAGAR T",
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR(+) = :SEQUENCIAL"},
                          {{"DATA_VENCIMENTO_ORIGINAL", t.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value()},
                           {"SEQUENCIAL", chave}});
            if (!g->FieldByName("NUMERO_RECNO_DATAFLEX").IsNull()) {
                DBEdit13->SetEnabled(true);
            } else if (t.State() == db::dsEdit) {
                // The local may change only while the original due date is more than one day
                // ahead: due on the 12th, it is open on the 10th (2 days) and closed on the 11th
                // (1 day). The test after this one opens it regardless when the browse's flag is
                // set or the stored situation is N.
                DBEdit13->SetEnabled(Num(g->FieldByName("DIAS").Value()) > 1);
            }
            if (t.State() == db::dsEdit &&
                ((F_Titulo_Pagar && F_Titulo_Pagar->titulo) || g->FieldByName("SITUACAO_APROVACAO").AsString() == "N"))
                DBEdit13->SetEnabled(true);
        }
    }

    // 12
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        const TF_Titulo_Pagar& b = *F_Titulo_Pagar;
        // A field can be written only in edit or insert state, so the title is put in edit before
        // it is filled from the return. The return's client code is stored as the supplier code,
        // and the supplier's name is looked up with that same code.
        if (!Editando()) t.Edit();
        t.FieldByName("CODIGO_EMPRESA").SetAsFloat(b.v_EmpresaDevolucao);
        t.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(b.v_ClienteDevolucao);
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
            .SetValue(U_KORVA::RetornaCampo("KORVA_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor", "",
                                            rtl::Variant(b.v_ClienteDevolucao)));
        t.FieldByName("VALOR").SetAsFloat(b.v_ValorDevolucao);
        t.FieldByName("DATA_EMISSAO").SetAsDateTime(U_KORVA::RetornaDataServidor());
        // The return concerns this one title, so the button and the menu item that would start
        // another are both closed.
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    }

    // 13
    if (DBEdit4->Enabled()) {
        // The currency is fixed once a payment exists. A query that is not open counts as having
        // none. The step can only narrow: it runs when the earlier steps left the editor open, and
        // does not reopen one they closed.
        const bool semPagamentos = !Q_Baixa->Active() || Q_Baixa->IsEmpty();
        DBEdit4->SetEnabled(semPagamentos);
        b_indice->SetEnabled(semPagamentos);
        DBEdit4->Color = semPagamentos ? vcl::clWindow : vcl::clBtnFace;
    }

    // 14
    if (t.State() == db::dsInsert) {
        // Undoes for a new title the company lock that step 10 applies under data replication.
        DBEdit20->SetEnabled(true);
        DBEdit20->ReadOnly = false;
    }

    // 15
    carregaLocalCobranca();
    LayoutDistribuicao();
    LimitaItensOrigem();

    // 16
    if (origem == "L") {
        // A title of origin L is for reading only. The list comes this late because it has to
        // override what the steps from 6 on opened; placed earlier it would be undone in part.
        habilita({DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc,
                  DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento,
                  B_Local, b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco, DBDateEdit1,
                  DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao, DedureDBCalcEdit4, DBComboBox1, RG_Origem},
                 false);
    }

    // 17
    verificaFechamentoCambio();
    if (int i = IndiceOrigem("A"); i >= 0) RG_Origem->SetItemEnabled(i, AdiantamentoFornecedorDetalhe);
    // For origin A the supplier and the origin are settled, and instalments cannot be generated
    // from it.
    if (origem == "A") habilita({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
    desabilita_origem_avulso();

    // 18: the header of a title changed from the browse on screen stays as it was.
    if (t.State() == db::dsEdit && F_Titulo_Pagar && F_Titulo_Pagar->Showing())
        habilita({DBEdit20, DBEdit15, DBEdit1, DBEdit2, DBDateEdit2, DBDateEdit3, DBEdit4, DBEdit7, DBEdit11, RG_Origem,
                  DedureDBCalcEdit4, DBDateEdit4},
                 false);

    // 19
    if (v_nota_entrada_fechado || !t.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull()) {
        // Locks header and tabs as a whole, and only then are a few controls reopened, so the
        // order matters. The locked controls are collected in travadosNaAbertura_ for FormClose to
        // release; without that list they would still be locked when the next title is shown.
        for (vcl::TWinControl* area : std::initializer_list<vcl::TWinControl*>{Panel1, PageControl1})
            for (vcl::TControl* c : U_KORVA::TravaControles(area)) travadosNaAbertura_.push_back(c);
        habilita({b_modifica, SpeedButton2}, true);
        habilita({b_adiciona, b_exclui, b_parcela, SpeedButton3}, false);
        // With the invoice closed the discount stays locked too. When the title merely came from a
        // tax entry, the observations, the occurrences and SpeedButton3 are opened; that button
        // was closed two lines above for both cases and is reopened here for this one.
        if (v_nota_entrada_fechado) {
            habilita({DedureDBCalcEdit4, DBComboBox1}, false);
        } else {
            edmObservacao->ReadOnly = false;
            edmObservacaoPagEletronico->ReadOnly = false;
            habilita({edmObservacao, edmObservacaoPagEletronico, SpeedButton3, TabSheet5, b_add_ocorrencia,
                      b_del_ocorrencia},
                     true);
        }
    }

    // 20
    habilita_origem_previsao();
    LayoutAbaConversao();
    LayoutAbaTitulosAdiantamento();

    // 21
    if (origem == "T") {
        // With New hidden the toolbar closes up: each button starts where its left neighbour ends,
        // so the four assignments must run from left to right. The divider being 8 wide, b_parcela
        // begins 8 pixels after it. The shortcut is removed so that the keyboard offers no way to
        // New either.
        B_Novo->SetVisible(false);
        B_Novo->SetEnabled(false);
        B_Grava->Left = 0;
        B_Sair->Left = B_Grava->Left + B_Grava->Width;
        ToolButton1->Left = B_Sair->Left + B_Sair->Width;
        b_parcela->Left = ToolButton1->Left + ToolButton1->Width;
        Novo1->SetVisible(false);
        Novo1->SetEnabled(false);
        Novo1->ShortCut = vcl::scNone;
    }

    // 22
    if (origem == "M") habilita({DBEdit20, DBEdit2}, false);

    // 23, 24
    Cores();
    atualizaDataEmissao();

    // 25
    ReabrePorTitulo(Q_HistoricoCancelamento, "sequencial_titulo", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    verificaTitulosCompensados();
}

// ---- AtivaOuDesativa -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    using vcl::TControl;
    // AtivaOuDesativa selects between a screen open for change and one mostly for reading.
    // FormShow calls this in the middle of its sequence, so the state left here is a base that the
    // later steps refine.
    const bool inbound = Aberturas::NotaEntradaDetalheNovo != nullptr;
    const bool replicacao = Configuracao("utiliza_replicacao_dados") == "1";
    auto habilita = [](std::initializer_list<TControl*> cs, bool v) {
        for (TControl* c : cs) c->SetEnabled(v);
    };
    auto empresaPorReplicacao = [&] {
        DBEdit20->SetEnabled(!replicacao);
        DBEdit20->ReadOnly = replicacao;
    };
    if (AtivaOuDesativa) {
        empresaPorReplicacao();
        DBEdit13->SetEnabled(true);
        // When an incoming invoice opened the screen, the origin group and the New commands stay
        // as they were, since that caller decides about them.
        if (!inbound) {
            RG_Origem->ReadOnly = false;
            B_Novo->SetVisible(true);
            Novo1->SetEnabled(true);
        }
        habilita({b_parcela, b_adiciona, b_modifica, b_exclui, DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8,
                  DBEdit9, DBEdit16, DBEdit10, DBEdit11, DBEdit14, b_indice, b_Banco, b_add_ocorrencia, b_del_ocorrencia,
                  DBEdit1, b_Matricula, dbEdtTaxaBoleto, DBGridAnexos},
                 true);
        for (vcl::TMenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->SetEnabled(true);
        edmObservacao->ReadOnly = false;
        edmObservacaoPagEletronico->ReadOnly = false;
        return;
    }
    DBEdit13->SetEnabled(false);
    if (!inbound) RG_Origem->ReadOnly = true;
    b_parcela->SetEnabled(true);
    // On a closed title the distribution can still be changed by a user with the permission read
    // in step 7 of FormShow. The menu items are shut all the same. In the open branch above the
    // buttons are enabled whatever the permission says.
    habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
    for (vcl::TMenuItem* m : {Novo1, Adiciona1, Modifica1, Exclui1}) m->SetEnabled(false);
    B_Novo->SetEnabled(false);
    habilita({DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10, DBEdit11, DBEdit14,
              dbEdtTaxaBoleto, b_indice, b_Banco},
             false);
    // The browse's query holds the permission to alter a title that is otherwise closed. When the
    // browse is missing, or the query is closed or empty, the value stays null instead of the
    // field being read.
    rtl::Variant altera = F_Titulo_Pagar && F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->Active() &&
                                  !F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->IsEmpty()
                              ? F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->FieldByName("ALTERA_TITULO_PAGAR").Value()
                              : rtl::Variant();
    const bool podeAlterar = Num(altera) != 0;
    habilita({DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, DedureDBCalcEdit4,
              DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula},
             podeAlterar);
    // The common observation follows the permission, while the electronic payment one is read-only
    // on a closed title in either case.
    edmObservacao->ReadOnly = !podeAlterar;
    edmObservacaoPagEletronico->ReadOnly = true;
    // The issue date is only ever closed here; having the permission does not open it.
    if (!podeAlterar) DBDateEdit1->SetEnabled(false);
    empresaPorReplicacao();
}

// ---- the intermediate save ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::Gravar(db::TQuery* Tabela) {
    // The tabs store the title through here before their dialogs (its
    // distribution, attachments, payee): it is checked as every other save
    // checks it.
    if (Tabela == MainTable) ConfereGravacao();
    // Post puts the record in the update cache, ApplyUpdates writes the cache to the database and
    // CommitUpdates empties it. Skipping the last would make the next save write the same change
    // again. The final Edit puts the title back in edit state, so the tab that asked for the save
    // can go on filling fields.
    try {
        Tabela->Post();
        Tabela->ApplyUpdates();
        Tabela->CommitUpdates();
        Tabela->Edit();
    } catch (...) {
        // If Post itself failed the table is still in edit or insert and nothing is needed. If the
        // failure came later the record is already posted, so it is put back in edit to let the
        // clerk correct it. The error is then passed on, and the caller must not treat the title
        // as stored.
        if (Tabela->State() != db::dsEdit && Tabela->State() != db::dsInsert) Tabela->Edit();
        throw;
    }
}

// ---- new, save, close -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_NovoClick(rtl::TObject* Sender) {
    // The distribution of the current title is generated and checked before it is left. An
    // exception from the check, such as the EAbort that FormClose catches, stops the click here
    // and no new title is begun.
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!Editando()) Titulo().Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    // From here on the method opens what the showing may have closed for the previous title,
    // because FormShow does not run again for a new one started on the same screen. The company's
    // colour is set by hand for the same reason: Cores is not called.
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
    DBEdit20->SetEnabled(true);
    DBEdit20->ReadOnly = false;
    DBEdit20->Color = vcl::clWindow;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DedureDBCalcEdit4, DBDateEdit4}) c->SetEnabled(true);
    edmObservacao->ReadOnly = false;
    edmObservacaoPagEletronico->ReadOnly = false;
}

// The one gate for saving a title: Gravar, Grava and the closing of a return all pass through it.
// It first brings the typed text into the record, then checks the number, the species and the due
// date, and last makes sure the table is in edit, because its callers go on to post. Checking
// before UpdateRecord would judge the old values.
void TF_Titulo_Pagar_Detalhe::ConfereGravacao() {
    db::TQuery& t = Titulo();
    // What is typed in the focused editor counts: the button takes no focus.
    if (Editando()) t.UpdateRecord();
    // The save runs the exit of plain editors only: a discount or discount
    // type typed and not left is adjusted as leaving it adjusts it, so the
    // fixed and the daily discount are never stored together.
    if (Editando() && (ActiveControl() == DedureDBCalcEdit4 || ActiveControl() == DBComboBox1))
        foundation_detail::ExecutaOnExit(*this, false);
    if (t.FieldByName("NUMERO_TITULO").IsNull() || t.FieldByName("NUMERO_TITULO").AsString().empty())
        Erro("Numero do Titulo Precisa Ser Preenchido !");
    if (t.FieldByName("CODIGO_ESPECIE").IsNull() || t.FieldByName("CODIGO_ESPECIE").AsString().empty())
        Erro("Espécie de Título não permitida para o usuário! Por favor, verifique!");
    // leaving the due-date editor is not enough: a title whose editor never
    // had the focus would be stored with no due date
    ExigeVencimento();
    if (!Editando()) t.Edit();
}

// The inherited save button and the Yes answer in FormClose both arrive here, so the checks are
// written once and a save cannot reach the table by either way without them.
void TF_Titulo_Pagar_Detalhe::Grava() {
    ConfereGravacao();
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(rtl::TObject* Sender) {
    // A return is saved and the screen closed in one click. Gravar runs the checks itself and
    // leaves the title in edit; Close then goes through FormClose, whose last line cancels that
    // empty edit.
    if (Devolucao()) {
        ExecutaOnExit();
        Gravar(MainTable);
        Close();
        return;
    }
    // The checks come with the save (Grava).
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::FormClose(rtl::TObject*, vcl::TCloseAction& Action) {
    db::TQuery& t = Titulo();
    const bool devolucao = F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
    // Looks at both places where a change can wait: records already posted to the cache but not
    // applied, and the current record still being edited. One test alone would miss the other.
    auto alterado = [&] { return t.UpdatesPending() || U_KORVA::RegistroAlterado(&t); };
    bool descartou = false;

    // 1
    if (devolucao) {
        // There is no Cancel answer for a return: anything but Yes lets the closing go on, and the
        // edit still open is dropped at the end.
        if (alterado() && vcl::MessageDlg("Dados alterados. Deseja gravar o registro?", vcl::mtConfirmation,
                                          vcl::mbYesNo) == vcl::mrYes) {
            ConfereGravacao();
            if (Editando()) t.Post();
            t.ApplyUpdates();
            // Applied once: a second close (after the term below kept the
            // screen open) must not write the title again.
            t.CommitUpdates();
            // After CommitUpdates nothing is pending, so alterado() can no longer tell that this
            // close wrote the title. The flag keeps that fact for the due-date check below.
            aplicadoNoFechamento_ = true;
        }
    } else if (!NO_Update && alterado()) {
        // Cancel keeps the screen open. Yes saves through Grava, where an exception from a check
        // leaves this method before anything is reset. No undoes the changes and records it twice:
        // nao_gravou outlives this method, and descartou spares the due-date check.
        const int r = vcl::MessageDlg("Dados alterados. Deseja gravar o registro?", vcl::mtConfirmation, vcl::mbYesNoCancel);
        if (r == vcl::mrCancel) {
            Action = vcl::caNone;
            return;
        }
        if (r == vcl::mrYes) {
            Grava();
        } else {
            Cancela();
            nao_gravou = true;
            descartou = true;
        }
    }

    // 2
    if (AtivaOuDesativa) {
        if (!Aberturas::NotaEntradaDetalheNovo) {
            // EAbort is the silent exception, raised with no message of its own. Here it is turned
            // into a refused close; other exceptions are passed on.
            try {
                Verifica_Rateio();
            } catch (const rtl::EAbort&) {
                Action = vcl::caNone;
                return;
            }
        }
        // Instalments were generated, so the browse is made to show them: its filters are set
        // first and the search button is clicked last, because the click searches with whatever
        // the filters hold at that moment.
        if (gerou_parcela == 1 && F_Titulo_Pagar) {
            TF_Titulo_Pagar& b = *F_Titulo_Pagar;
            b.Q_TituloPagar->Close();
            b.Q_TituloPagar->ParamByName("chave").SetAsFloat(0);
            b.Combo_Empresa->SetKeyValue(rtl::Variant(0.0));
            b.CheckBox1->SetChecked(true);
            b.CheckBox2->SetChecked(false);
            b.CheckBox3->SetChecked(false);
            b.ComboBox1->SetItemIndex(0);
            b.ComboBox1Change(b.ComboBox1);
            b.Word_Search->SetText(numero);
            b.B_Pesquisa->Click();
        }
        // The search above may leave the title's query closed or with no row, hence the two tests
        // before its fields are read.
        if (!aprovacao && t.Active() && !t.IsEmpty()) {
            auto p = Abre({"SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO,",
                           "       TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) DIAS",
                           "  FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                          {{"DATA_VENCIMENTO", t.FieldByName("DATA_VENCIMENTO").Value()},
                           {"DATA_EMISSAO", t.FieldByName("DATA_EMISSAO").Value()},
                           {"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA_LOCAL").Value()}});
            // A company with no parameter row has a minimum of 0, which switches the check off.
            // With a minimum of 5, a title issued on the 1st and due on the 4th has 3 days and
            // holds the screen; due on the 6th it has 5 and passes.
            double minimo = p->IsEmpty() ? 0 : Num(p->FieldByName("DIAS_MINIMO_VENCIMENTO").Value());
            const double dias = p->IsEmpty() ? 0 : Num(p->FieldByName("DIAS").Value());
            // A commitment with a term of its own (0 included) overrides the
            // company's while the title's changes are still being written.
            if (aplicadoNoFechamento_ || alterado()) {
                // The -1 stands for "no commitment sets a term", so that a real 0 can be told
                // apart. With a company minimum of 10, commitments of 5 and 0 give 0 and no check
                // is made; with none set the result is -1 and the 10 stays.
                const double doEmpenho =
                    Num(Valor({"SELECT /*PRG #4044*/ NVL(MIN(E.DIAS_MINIMO_VENCIMENTO), -1)",
                               "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_FIN.PARAMETROS_EMPENHO E,",
                               "       KORVA_FIN.PARAMETROS P",
                               " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL",
                               "   AND C.CODIGO_EMPENHO = E.CODIGO_EMPENHO",
                               "   AND P.ID_PARAMETRO = E.ID_PARAMETRO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                              {{"SEQUENCIAL", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()},
                               {"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA").Value()}}));
                if (doEmpenho >= 0) minimo = doEmpenho;
            }
            // The term holds every close, a title saved by "&Grava" too. Not
            // once the clerk discarded the changes (a discarded new title
            // leaves the list on another one), nor while the due date is
            // locked here: the screen could then never be left.
            if (minimo > 0 && dias < minimo && !t.Modified() && !descartou && DBDateEdit2->Enabled()) {
                // A title that is the destination of a conversion is exempt from the minimum term.
                // The query is reopened on this title just for the answer and closed at once.
                Q_Conversao->Close();
                Q_Conversao->ParamByName("sequencial_titulo_pagar").SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
                Q_Conversao->Open();
                const bool semConversao = Q_Conversao->IsEmpty();
                Q_Conversao->Close();
                if (semConversao) {
                    vcl::MessageDlg("O prazo de vencimento deve ser maior que " + rtl::FloatToStr(minimo) + " dias!",
                                    vcl::mtInformation, {vcl::mbOK});
                    // The page is brought forward before the focus is given, since an editor on a
                    // hidden page cannot take it.
                    PageControl1->SetActivePage(TabSheet1);
                    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
                    Action = vcl::caNone;
                    return;
                }
            }
        }
    }

    // 3
    LbNacional->SetCaption("Liquidado");
    LbEstrangeira1->SetCaption("Liquidado");
    LbEstrangeira2->SetCaption("Liquidado");
    lbMoedaNacional->SetCaption("Moeda Nacional");
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBEdit13, B_Local, DBEdit18,
             B_Contrato, dbdtDocumento, b_Matricula, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit8,
             dbMultaPerc, DBEdit9, dbMoraPerc, DBEdit12, DBEdit14, DBEdit11, DBEdit16, DBEdit10, b_Banco,
             dbEdtTaxaBoleto, edmObservacao, edmObservacaoPagEletronico, DedureDBCalcEdit4, DBComboBox1, DBDateEdit4,
             RG_Origem})
        c->SetEnabled(true);
    DBEdit20->ReadOnly = false;
    RG_Origem->ReadOnly = false;
    edmObservacao->ReadOnly = false;
    edmObservacaoPagEletronico->ReadOnly = false;
    // Releases what step 19 of FormShow locked. The list is emptied afterwards, otherwise the next
    // close would release controls again that the next title had not locked.
    U_KORVA::DestravaControles(travadosNaAbertura_);
    travadosNaAbertura_.clear();
    tela_aprovacao_titulo_chamou.clear();
    // After a save through Gravar the table is still in edit. Cancelling returns the shared query
    // to browsing, so the browse does not get it back in the middle of an edit.
    if (Editando()) t.Cancel();
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(rtl::TObject*) {
    vcl::TCustomTabSheet* pagina = PageControl1->ActivePage();
    // The modalities are read again each time their tab is opened, so the grid shows what is
    // stored for the title now and not what was there when the screen appeared.
    if (pagina == TabSheet4) ReabrePorTitulo(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR",
                                             Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    // The distribution is generated on entering its tab; B_NovoClick does the same for a title
    // whose tab was not visited.
    if (pagina == TabSheet2) GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (pagina == TabSheet3) {
        LayoutPaineisMoeda();
        // A title with nothing left open needs no quotation for today, so it is set to 0. The
        // write is made only in edit or insert state, because a field of a table that is merely
        // browsing cannot be changed.
        if (Editando() && Num(Titulo().FieldByName("VALOR_ABERTO").Value()) == 0)
            Titulo().FieldByName("COTACAO_HOJE").SetAsFloat(0);
    }
    if (pagina == tbFavorecido) ExibeTipoFavorecido(Titulo().FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").AsString());
}
