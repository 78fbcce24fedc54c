// The payment modality form's frame: its screen, the constant lists it
// builds once, the show sequence, the bank tab and the save.
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "cport/CPort.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCGrids.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using vcl::Make;

// Builds the payment modality form, shows the tab that belongs to the paying bank, prepares the
// record for entry and saves it. The constructor creates the controls, queries and handlers once,
// and FormCreate prepares the constant SQL texts. Each FormShow then reads the current row through
// MainTable, picks the tab and layout, fills or clears the payee's account and applies the locks.
// The bank tabs work on the same modality row and the same in-memory slip table, so switching tabs
// changes only which controls show the data. The order of steps in FormShow matters: the layout
// text must be known before the tab is chosen, and the locks come after the code that lays out the
// fields. Saving goes through the base class, except in return mode, where the row is posted
// directly.
TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

// The GPS payment codes by the contributor's identifier type.
struct CodigoGps {
    const char* codigo;
    const char* descricao;
    // Identifier type the code belongs to; it becomes the third column of the generated query,
    // which is the column that query is sorted by.
    const char* tipo;
};
// Each row becomes one SELECT in FormCreate, so adding a code here is enough to offer it. The
// codes and types are kept as text and end up as quoted literals, not numbers.
const CodigoGps kCodigosGps[] = {
    {"1201", "Contribuinte Individual - Recolhimento Mensal - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"3204", "Parcelamento - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"4006", "Pagamento de Parcelamento - DEBCAD", "1"},
    {"6440", "Pagamento de Dívida Ativa Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"6009", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6106", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6203", "Pagamento de Dívida Ativa Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6300", "Pagamento de Dívida Ativa Débito Não Previdenciário - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8001", "Pagamento de Parcelamento Administrativo - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8109", "Pagamento de Parcelamento Administrativo - Órgão do Poder Público - Referência", "2"},
    {"8133", "Pagamento de Parcelamento Administrativo - Lei 9.639/98 - Referência", "2"},
    {"8141", "Pagamento de Parcelamento Administrativo - Lei 9.639/98 - Órgão do Poder Público - Referência", "2"},
    {"8150", "Pagamento de Parcelamento Administrativo - Lei 10.684/03 - Referência", "2"},
    {"8168", "Pagamento de Parcelamento Administrativo - Lei 10.684/03 - Empresas em Geral - Referência", "2"},
    {"8176", "Pagamento de Parcelamento Administrativo - MP 303/06 - Referência", "2"},
    {"8206", "Pagamento de Parcelamento Administrativo - Lei 11.941/09 - Referência", "2"},
    {"8257", "Pagamento de Parcelamento Administrativo - Lei 12.810/13 - Referência", "2"},
    {"2003", "Simples - CNPJ", "3"},
    {"2011", "Simples Reclamatória Trabalhista - CNPJ", "3"},
    {"2020", "Simples - Cooperativa de Trabalho - CNPJ", "3"},
    {"2100", "Empresas em Geral CNPJ", "3"},
    {"2119", "Empresas em Geral - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
    {"2305", "Filantrópicas com Isenção - CNPJ", "3"},
    {"2402", "Órgão do Poder Público - CNPJ", "3"},
    {"2437", "Órgão do Poder Público - CNPJ - Recolhimento sobre Aquisição de Produção Rural do Produtor Rural Pessoa Física", "3"},
    {"2445", "Órgão do Poder Público - CNPJ - Recolhimento sobre Contratação de Transportador Rodoviário Autônomo", "3"},
    {"2500", "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio - CNPJ", "3"},
    {"2607", "Comercialização da Produção Rural - CNPJ", "3"},
    {"2615", "Comercialização da Produção Rural - CNPJ - Recolhimento exclusivo para o SENAR", "3"},
    {"2631", "Contribuição Retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CNPJ", "3"},
    {"2640", "Contribuição Retida sobre a NF/Fatura da Prestadora de Serviço - CNPJ (uso exclusivo do Órgão do Poder Público)", "3"},
    {"2909", "Reclamatória Trabalhista - CNPJ", "3"},
    {"2917", "Reclamatória Trabalhista - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
    {"3000", "ACAL - CNPJ", "3"},
    {"4103", "Pagamento de Parcelamento - CNPJ", "3"},
    {"4316", "Pagamento de Parcelamento - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
    {"5037", "Pagamento de Débito - Reclamatória Trabalhista - CNPJ", "3"},
    {"5045", "Pagamento de Débito - Comercialização da Produção Rural - CNPJ", "3"},
    {"5053", "Pagamento de Débito - Empresas em Geral - CNPJ", "3"},
    {"5061", "Pagamento de Débito - Órgão do Poder Público - CNPJ", "3"},
    {"5088", "Pagamento de Débito - Filantrópicas com Isenção - CNPJ", "3"},
    {"5096", "Pagamento de Débito - Simples - CNPJ", "3"},
    {"5100", "Pagamento de Débito - Espetáculos Desportivos - CNPJ", "3"},
    {"5118", "Pagamento de Débito - Contribuição Retida sobre NF/Fatura - CNPJ", "3"},
    {"5126", "Pagamento de Débito - ACAL - CNPJ", "3"},
    {"5134", "Pagamento de Débito - Outras Entidades - CNPJ", "3"},
    {"6408", "Pagamento de Dívida Ativa Débito - CNPJ (Preenchimento exclusivo pelo INSS)", "3"},
    {"2208", "Empresas em Geral - CEI", "6"},
    {"2216", "Empresas em Geral - CEI - Recolhimento exclusivo para Outras Entidades", "6"},
    {"2321", "Filantrópicas com Isenção - CEI", "6"},
    {"2429", "Órgão do Poder Público - CEI", "6"},
    {"2658", "Contribuição Retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CEI", "6"},
    {"2682", "Contribuição Retida sobre a NF/Fatura da Prestadora de Serviço - CEI (uso exclusivo do Órgão do Poder Público)", "6"},
    {"2704", "Comercialização da Produção Rural - CEI", "6"},
    {"2712", "Comercialização da Produção Rural - CEI - Recolhimento exclusivo para o SENAR", "6"},
    {"2801", "Reclamatória Trabalhista - CEI", "6"},
    {"2810", "Reclamatória Trabalhista - CEI - Recolhimento exclusivo para Outras Entidades", "6"},
    {"3107", "ACAL - CEI", "6"},
    {"6432", "Pagamento de Dívida Ativa Débito - CEI (Preenchimento exclusivo pelo INSS)", "6"},
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1120", "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", "7"},
    {"1147", "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", "7"},
    {"1406", "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1457", "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {"6467", "Pagamento de Dívida Ativa Débito - NIT/PIS/PASEP (Preenchimento exclusivo pelo INSS)", "7"},
    {"6459", "Pagamento de Dívida Ativa Débito - NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"9008", "Ressarcimento de Benefício Pago Indevidamente - NB", "8"},
    {"9016", "Devolução de Benefício Pago Indevidamente - NB", "8"},
    {"4200", "Pagamento de Parcelamento - Número do Título de Cobrança", "9"},
    {"4308", "Pagamento de Débito - Número do Título de Cobrança", "9"},
};

// Pairs of branch code and city. The codes stay text because their leading zeros count: "001" as a
// number would become 1.
const char* const kFiliaisCitibank[][2] = {
    {"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},       {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"},   {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// Both constant lists go through this, so a description containing an apostrophe would still give
// a valid SQL literal.
std::string LiteralSql(const std::string& s) { return rtl::QuotedStr(s); }

// Trimming lets the modality and layout be compared with exact texts such as "45" or "CNAB 240"
// even when the column comes back padded with blanks.
std::string TextoDe(const db::TDataSet& d, const char* c) { return rtl::Trim(d.FieldByName(c).AsString()); }
// Brings the paying bank's code down to an int, so that it can be compared with plain constants
// such as 237 or 41.
int BancoPagador(const db::TDataSet& d) { return static_cast<int>(Num(d.FieldByName("CODIGO_BANCO_MODALIDADE").Value())); }
// True only when the title form exists and its flag is exactly 1; without that form the screen
// behaves as in a normal entry.
bool ModoDevolucao() { return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1; }
// Gives null when the title form does not exist, so callers must test the result before reading a
// field.
db::TQuery* TituloAtual() { return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr; }
// Accepts a null dataset and answers false for it. Browsing also gives false, which makes this the
// guard to use before writing to a field.
bool EmEdicao(const db::TDataSet* d) { return d && (d->State() == db::dsEdit || d->State() == db::dsInsert); }

}  // namespace

// ---- the screen ----------------------------------------------------------------------------------

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    SetName("F_Titulo_Pagar_Detalhe_Modalidade");
    SetCaption("Modalidade de Pagamento");
    Width = 820;
    Height = 560;
    ClearOnFree(F_Titulo_Pagar_Detalhe_Modalidade);
    // This one in-memory table feeds the slip grid of every bank tab: one row per slip field,
    // holding its label, the typed value and the name of the field it stands for.
    Q_Grid = Make<db::TMemTable>(this, "Q_Grid");
    for (const char* c : {"DESCRICAO_CAMPO", "VALOR_CAMPO", "NOME_CAMPO"}) Q_Grid->FieldDefs().Add(c, db::ftString, 100);
    // Must exist before MontaTela runs, because MontaTela hands this source to each grid it
    // creates.
    DS_Grid = NovaFonte(this, "DS_Grid", Q_Grid);
    Upd_Grid = Make<db::TUpdateSQL>(this, "Upd_Grid");
    // Has to run before the handlers are bound below: PageControl1, DBComboBox1 and DBComboBox2
    // are created in there and would otherwise be used before they exist.
    MontaTela();

    Q_Grid->BeforeInsert = rtl::Bind(this, &Self::Q_GridBeforeInsert);
    Q_Grid->BeforeScroll = rtl::Bind(this, &Self::Q_GridBeforeScroll);
    Q_Grid->AfterScroll = rtl::Bind(this, &Self::Q_GridAfterScroll);

    // This query and the ones below are only prepared here. Their parameters have to be set before
    // they are opened.
    Q_ParametroPerifericos = NovaConsulta(this, "Q_ParametroPerifericos",
                                          {"SELECT /*PRG #6018 */ * FROM korva_pcp.parametro_balanca",
                                           " WHERE codigo_empresa = :codigo_empresa", "   AND estacao        = :estacao"});
    Q_EmpresaLocal = NovaConsulta(this, "Q_EmpresaLocal",
                                  {"select e.cgc,", "       e.razao_social,", "       e.tipo_pessoa",
                                   "  from korva_fis.empresa e", " where e.codigo_empresa = :codigo_empresa"});
    // The first of four lists that depend on the paying bank. They share the parameter name
    // codigo_banco, which lets AbreListasBanco reopen them in a single loop.
    Q_ModalidadePagFor = NovaConsulta(this, "Q_ModalidadePagFor",
                                      {"select d.modalidade_pagamento", "    ,  d.descricao_modalidade",
                                       "    ,  d.codigo_banco", "    ,  d.tipo", "    ,  d.eviar_observacao",
                                       "  from korva_fin.v_descricao_modalidade_pagto d",
                                       " where d.codigo_banco = :codigo_banco", " order by  d.descricao_modalidade"});
    DS_ModalidadePagFor = NovaFonte(this, "DS_ModalidadePagFor", Q_ModalidadePagFor);
    Q_FinalidadeDocPagto = NovaConsulta(this, "Q_FinalidadeDocPagto",
                                        {"select finalidade_doc, descricao_finalidade_doc, codigo_banco",
                                         "  from korva_fin.v_finalidade_doc_pagto", " where codigo_banco = :codigo_banco"});
    DS_FinalidadeDocPagto = NovaFonte(this, "DS_FinalidadeDocPagto", Q_FinalidadeDocPagto);
    Q_CompTipoServicoPagto = NovaConsulta(this, "Q_CompTipoServicoPagto",
                                          {"select comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco",
                                           "  from korva_fin.v_comp_tipo_servico_pagto", " where codigo_banco = :codigo_banco"});
    DS_CompTipoServicoPagto = NovaFonte(this, "DS_CompTipoServicoPagto", Q_CompTipoServicoPagto);
    Q_FinalidadeTedPagto = NovaConsulta(this, "Q_FinalidadeTedPagto",
                                        {"select finalidade_ted, descricao_finalidade_ted, codigo_banco",
                                         "  from korva_fin.v_finalidade_ted_pagto", " where codigo_banco = :codigo_banco"});
    DS_FinalidadeTedPagto = NovaFonte(this, "DS_FinalidadeTedPagto", Q_FinalidadeTedPagto);

    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
    PageControl1->OnChange = rtl::Bind(this, &Self::PageControl1Change);
    DBComboBox1->OnKeyDown = rtl::Bind(this, &Self::DBComboBox1KeyDown);
    DBComboBox1->OnKeyPress = rtl::Bind(this, &Self::DBComboBox1KeyPress);
    DBComboBox2->OnKeyDown = rtl::Bind(this, &Self::DBComboBox2KeyDown);
    DBComboBox2->OnKeyPress = rtl::Bind(this, &Self::DBComboBox2KeyPress);
    // From here on the bank tabs and the shared slip source exist, so whatever these calls add can
    // count on a tab to stand on.
    LigaBancos();
    MontaFormasBB();
    MontaFormasReal();
    MontaFormasUnibanco();
    MontaFormasCitibank();
    MontaFormasHSBC();
    MontaFormasItau();
    MontaFormasBradescoCNAB240();
    MontaFormasSantander();
    MontaFormasBradesco();
    MontaFormasBanco();
    MontaLeitor();
    LigaTributos();
    LigaOpcoes();
    LigaPix();
    LigaFornecedor();
    AcomodaFormasFixas();
}

// The reader's port closes as it is freed with the form.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() = default;

// Creates the common header, the tabs, and then the repeated part of each tab from a table. It
// fills the form's control members as it goes, so a member must not be read before the statement
// or table row that creates its control.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaTela() {
    using namespace vcl;
    B_AtualizaCadForn = Make<TSpeedButton>(this, ToolBar1, "B_AtualizaCadForn")
                            .Caption("&Atualizar Fornecedor")
                            .Hint("Atualizar dados de conta corrente no cadastro do fornecedor")
                            .ShowHint(true)
                            .Size(130, 26);
    B_Leitor = Make<TSpeedButton>(this, ToolBar1, "B_Leitor").Caption("&Leitor").Size(70, 26);
    // Read once, at construction. The detail form has to exist by then, otherwise the data
    // controls made below are bound to no source, and nothing in this method binds them later.
    db::TDataSource* ds = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->DS_Titulo_Modalidade : nullptr;

    pnlBancoModalidade = Make<TPanel>(this, this, "pnlBancoModalidade").Align(alTop).Height(50);
    Make<TLabel>(this, pnlBancoModalidade, "lblBancoModalidade").Caption("Banco").Pos(8, 4);
    DBEdit2 = Make<TDBEdit>(this, pnlBancoModalidade, "DBEdit2").Bounds(8, 20, 60, 21).TabStop(true);
    DBEdit2->SetDataField("CODIGO_BANCO_MODALIDADE");
    SpeedButton6 = Make<TSpeedButton>(this, pnlBancoModalidade, "SpeedButton6").Caption("...").Hint("Pesquisa Banco").Bounds(70, 20, 22, 21);
    SpeedButton7 = Make<TSpeedButton>(this, pnlBancoModalidade, "SpeedButton7").Hint("Cadastrar Bancos").Bounds(94, 20, 22, 21);
    DBText2 = Make<TDBText>(this, pnlBancoModalidade, "DBText2").Bounds(122, 23, 360, 17);
    DBText2->SetDataField("BANCO_MODALIDADE");
    lblValor = Make<TLabel>(this, pnlBancoModalidade, "lblValor").Caption("Valor").Pos(500, 4);
    DBEdit1 = Make<TDBEdit>(this, pnlBancoModalidade, "DBEdit1").Bounds(500, 20, 120, 21).TabStop(true);
    DBEdit1->SetDataField("VALOR");
    // These three stand outside the tabs, so the paying bank and the amount stay in view whichever
    // bank's tab is open.
    for (TFieldBinding* c : std::initializer_list<TFieldBinding*>{DBEdit2, DBText2, DBEdit1}) c->SetDataSource(ds);

    pnlObservacao = Make<TPanel>(this, this, "pnlObservacao").Align(alBottom).Height(60).Visible(false);
    DBMemoObservacao = Make<TDBMemo>(this, pnlObservacao, "DBMemoObservacao").Align(alClient);
    DBMemoObservacao->SetDataField("OBSERVACAO_PAGFOR");
    DBMemoObservacao->SetDataSource(F_Titulo_Pagar ? F_Titulo_Pagar->DS_TituloPagar : nullptr);
    // The text comes from the title's own dataset, not from the modality row, so it is shown here
    // but cannot be changed here.
    DBMemoObservacao->ReadOnly = true;

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    // Takes the member by reference, so the same call creates the sheet and fills the form's
    // pointer to it.
    auto aba = [&](TTabSheet*& t, const char* nome, const char* titulo) {
        t = Make<TTabSheet>(this, PageControl1, nome).Caption(titulo);
        t->SetPageControl(PageControl1);
    };
    // The order of these calls is the order of the tabs. TabBradesco and TabBradescoCNAB240 carry
    // the same caption; they are never on screen together, because MostraTabBanco chooses between
    // them by layout.
    aba(TabBradesco, "TabBradesco", "Bradesco");
    aba(TabHSBC, "TabHSBC", "HSBC");
    aba(TabBrasil, "TabBrasil", "Banco do Brasil");
    aba(TabReal, "TabReal", "Banco Real");
    aba(TabUnibanco, "TabUnibanco", "Unibanco");
    aba(TabCitibank, "TabCitibank", "CitiBank");
    aba(TabItau, "TabItau", "Itaú");
    aba(TabSantander, "TabSantander", "Santander");
    aba(TabBradescoCNAB240, "TabBradescoCNAB240", "Bradesco");
    aba(TbSSicoob, "TbSSicoob", "SICOOB");
    aba(tabSofisa, "tabSofisa", "Sofisa");
    aba(tabBanrisul, "tabBanrisul", "Banrisul");
    aba(tabSafra, "tabSafra", "Safra");
    aba(TabSicredi, "TabSicredi", "Sicredi");

    // The old Bradesco and the HSBC tab carry their payee on the tab itself.
    auto combo = [&](TDBComboBox*& c, TWinControl* pai, const char* nome) {
        // Both combos edit DESCRICAO_MODALIDADE of the same row. Their key handlers swallow typed
        // input, so the text is meant to come from the list.
        Make<TLabel>(this, pai, std::string("lbl_") + nome).Caption("Forma de Lançamento").Pos(8, 4);
        c = Make<TDBComboBox>(this, pai, nome).Bounds(8, 20, 300, 21).TabStop(true);
        c->SetDataField("DESCRICAO_MODALIDADE");
        c->SetDataSource(ds);
    };
    combo(DBComboBox1, TabBradesco, "DBComboBox1");
    combo(DBComboBox2, TabHSBC, "DBComboBox2");
    // Places the label at the given point and the box 16 pixels below it. With x = 440 and y = 4,
    // as for Edit1, the label sits at (440, 4) and the box at (440, 20).
    auto dbEdit = [&](TWinControl* pai, const std::string& nome, const char* campo, const char* rotulo, int x, int y,
                      int w) {
        Make<TLabel>(this, pai, "lbl_" + nome).Caption(rotulo).Pos(x, y);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataField(campo);
        e->SetDataSource(ds);
        return e;
    };
    Edit1 = dbEdit(TabBradesco, "Edit1", "INSTRUCAO", "Instrução", 440, 4, 120);
    // Edits the same VALOR column as DBEdit1 in the header. MostraTabBanco hides DBEdit1 while
    // this tab is shown, and CaixaValor tells other code which of the two boxes is in use.
    dbeValorBradesco = dbEdit(TabBradesco, "dbeValorBradesco", "VALOR", "Valor", 320, 4, 100);
    // HSBC keeps its own inner pages: FormShow opens the first for credit modalities and the
    // second for slips, whose caption it rewrites according to the modality.
    PageControl3 = Make<TPageControl>(this, TabHSBC, "PageControl3").Bounds(8, 150, 780, 250);
    TabSheet1 = Make<TTabSheet>(this, PageControl3, "TabSheet1").Caption("Crédito em Conta Corrente");
    TabSheet1->SetPageControl(PageControl3);
    TabSheet2 = Make<TTabSheet>(this, PageControl3, "TabSheet2").Caption("Liquidação de Títulos em Carteira de Cobrança no HSBC");
    TabSheet2->SetPageControl(PageControl3);

    // Per tab: the payee's name and tax number where the bank carries them,
    // the payee's bank and account, the typed code with its layout choice and
    // the slip fields. A tab without a bank edit of its own here has it made
    // with its page (HSBC's account stands on its credit page).
    struct Aba {
        // The tab is held by value, while the other controls are held as addresses of form
        // members, because those members are still to be filled by the loop.
        TTabSheet* aba;
        // Null when the tab has no payee panel of its own making here; the rows below then start
        // higher up on the tab.
        TPanel** nome;
        const char* nomePainel;
        // Null when there is no inner panel; the person type and tax number are then placed
        // straight on the payee panel.
        TPanel** dados;
        const char* nomeDados;
        TDBEdit** banco;
        const char* nomeBanco;
        // Filled from the left; the first null entry ends the row of account boxes. An empty list,
        // as for HSBC, creates none.
        TDBEdit** conta[4];  // agency, its digit, account, its digit
        const char* nomesConta[4];
        TEdit** codigo;
        const char* nomeCodigo;
        TRadioGroup** leiaute;
        const char* nomeLeiaute;
        TDBCtrlGrid** grade;
        TDBEdit** valor;
        const char* nomeValor;
    };
    // Must stay after the tab creation above, since each row copies its tab pointer at this
    // moment. In each row the control names have to match the members next to them, because the
    // names are given to the components as written.
    const Aba abas[] = {
        {TabBradesco, nullptr, "", nullptr, "", &DBEdit19, "DBEdit19",
         {&dbAgFornBrd, &dbDigAgFornBrd, &dbCcFornBrd, &dbDigCcFornBrd},
         {"dbAgFornBrd", "dbDigAgFornBrd", "dbCcFornBrd", "dbDigCcFornBrd"}, &ed_Codigo_Barra, "ed_Codigo_Barra",
         &rg_Linha_Barra, "rg_Linha_Barra", &grdCampoBoletoBrd, &dbeCampoBoletoBrd, "dbeCampoBoletoBrd"},
        {TabHSBC, nullptr, "", nullptr, "", &DBEdit13, "DBEdit13", {}, {}, &edtCodBarHSBC, "edtCodBarHSBC", &rgTipoLayoutHSBC,
         "rgTipoLayoutHSBC", &grdCampoBoletoHSBC, &dbeCampoBoletoHSBC, "dbeCampoBoletoHSBC"},
        {TabBrasil, &pnlFavorecidoBB, "pnlFavorecidoBB", &pnlDadosFavorecidoBB, "pnlDadosFavorecidoBB", &dbtCodBancoFornBB,
         "dbtCodBancoFornBB", {&dbAgFornBB, &dbDigAgFornBB, &dbCcFornBB, &dbDigCcFornBB},
         {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"}, &edtCodBarBB, "edtCodBarBB", &rgTipoLayoutBB,
         "rgTipoLayoutBB", &grdCampoBoletoBB, &dbeCampoBoletoBB, "dbeCampoBoletoBB"},
        {TabReal, &pnlFavorecidoReal, "pnlFavorecidoReal", &pnlDadosFavorecidoReal, "pnlDadosFavorecidoReal",
         &dbeCodBancoFornReal, "dbeCodBancoFornReal", {&dbAgFornReal, &dbDigAgFornReal, &dbCcFornReal, &dbDigCcFornReal},
         {"dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal", "dbDigCcFornReal"}, &edtCodBarReal, "edtCodBarReal",
         &rgTipoLayoutReal, "rgTipoLayoutReal", &grdCampoBoletoReal, &dbeCampoBoletoReal, "dbeCampoBoletoReal"},
        {TabUnibanco, &pnlFavorecidoUnb, "pnlFavorecidoUnb", &pnlDadosFavorecidoUnb, "pnlDadosFavorecidoUnb",
         &dbeCodBancoFornUnb, "dbeCodBancoFornUnb", {&dbAgFornUnb, &dbDigAgFornUnb, &dbCcFornUnb, &dbDigCcFornUnb},
         {"dbAgFornUnb", "dbDigAgFornUnb", "dbCcFornUnb", "dbDigCcFornUnb"}, &edtCodBarUnb, "edtCodBarUnb", &rgTipoLayoutUnb,
         "rgTipoLayoutUnb", &grdCampoBoletoUnb, &dbeCampoBoletoUnb, "dbeCampoBoletoUnb"},
        {TabCitibank, &pnlFavorecidoCtb, "pnlFavorecidoCtb", &pnlDadosFavorecidoCtb, "pnlDadosFavorecidoCtb",
         &dbeCodBancoFornCtb, "dbeCodBancoFornCtb", {&dbAgFornCtb, &dbDigAgFornCtb, &dbCcFornCtb, &dbDigCcFornCtb},
         {"dbAgFornCtb", "dbDigAgFornCtb", "dbCcFornCtb", "dbDigCcFornCtb"}, &edtCodBarCtb, "edtCodBarCtb", &rgTipoLayoutCtb,
         "rgTipoLayoutCtb", &grdCampoBoletoCtb, &dbeCampoBoletouCtb, "dbeCampoBoletouCtb"},
        {TabItau, &pnlFavorecidoItau, "pnlFavorecidoItau", &pnlDadosFavorecidoItau, "pnlDadosFavorecidoItau",
         &dbeCodBancoFornItau, "dbeCodBancoFornItau", {&dbAgFornItau, &dbDigAgFornItau, &dbCcFornItau, &dbDigCcFornItau},
         {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau"}, &edtCodBarItau, "edtCodBarItau",
         &rgTipoLayoutItau, "rgTipoLayoutItau", &grdCampoBoletoItau, &dbeCampoBoletoItau, "dbeCampoBoletoItau"},
        {TabSantander, &pnlFavorecidoSantander, "pnlFavorecidoSantander", nullptr, "", &dbeCodBancoFornSantander,
         "dbeCodBancoFornSantander",
         {&dbAgFornSantander, &dbDigAgFornSantander, &dbCcFornSantander, &dbDigCcFornSantander},
         {"dbAgFornSantander", "dbDigAgFornSantander", "dbCcFornSantander", "dbDigCcFornSantander"}, &edtCodBarSantander,
         "edtCodBarSantander", &rgTipoLayoutSantander, "rgTipoLayoutSantander", &grdCampoBoletoSantander,
         &dbeCampoBoletoSantander, "dbeCampoBoletoSantander"},
        {TabBradescoCNAB240, &pnlFavorecidoBradesco, "pnlFavorecidoBradesco", &pnlDadosFavorecidoBradesco,
         "pnlDadosFavorecidoBradesco", &dbeCodBancoFornBradesco, "dbeCodBancoFornBradesco",
         {&dbAgFornBradesco, &dbDigAgFornBradesco, &dbCcFornBradesco, &dbDigCcFornBradesco},
         {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco"}, &edtCodBarBradesco,
         "edtCodBarBradesco", &rgTipoLayoutBradesco, "rgTipoLayoutBradesco", &grdCampoBoletoBradesco, &DBEdit184, "DBEdit184"},
        // The newer banks' account goes onto their credit page with the pages.
        {TbSSicoob, &PnlFavorecidoSicoob, "PnlFavorecidoSicoob", &PnlFavorecidoCPF_CNPJSicoob, "PnlFavorecidoCPF_CNPJSicoob",
         &DBEdtCodBancoFornSicoob, "DBEdtCodBancoFornSicoob",
         {&dbAgFornSicoob, &dbDigAgFornSicoob, &dbCcFornSicoob, &dbDigCcFornSicoob},
         {"dbAgFornSicoob", "dbDigAgFornSicoob", "dbCcFornSicoob", "dbDigCcFornSicoob"}, &EdtCodBarraSicoob,
         "EdtCodBarraSicoob", &RdGTipoLayoutSicoob, "RdGTipoLayoutSicoob", &grdCampoBoletoSicoob, &DBEdit210, "DBEdit210"},
        {tabSofisa, &pnlSofisaFavorecido, "pnlSofisaFavorecido", nullptr, "", &edtSofisaBancoFornecedor,
         "edtSofisaBancoFornecedor",
         {&edtSofisaAgenciaFornecedor, &edtSofisaDigitoAgenciaFornecedor, &edtSofisaContaCorrenteFornecedor,
          &edtSofisaDigitoContaCorrenteFornecedor},
         {"edtSofisaAgenciaFornecedor", "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor",
          "edtSofisaDigitoContaCorrenteFornecedor"},
         &edtSofisaCodBarraTT, "edtSofisaCodBarraTT", &rgpSofisaTipoLayout, "rgpSofisaTipoLayout", &grdCampoBoletoSofisa,
         &dbeCampoBoletoSofisa, "dbeCampoBoletoSofisa"},
        {tabBanrisul, &PnlBanrisulFavorecido, "PnlBanrisulFavorecido", nullptr, "", &edtBanrisulBancoFornecedor,
         "edtBanrisulBancoFornecedor",
         {&edtBanrisulAgenciaFornecedor, &edtBanrisulDigitoAgenciaFornecedor, &edtBanrisulContaCorrenteFornecedor,
          &edtBanrisulDigitoContaCorrenteFornecedor},
         {"edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
          "edtBanrisulDigitoContaCorrenteFornecedor"},
         &edtBanrisulCodBarraTT, "edtBanrisulCodBarraTT", &rgpBanrisulTipoLayout, "rgpBanrisulTipoLayout",
         &grdCampoBoletoBanrisul, &dbeCampoBoletoBanrisul, "dbeCampoBoletoBanrisul"},
        {tabSafra, &PnlSafraFavorecido, "PnlSafraFavorecido", nullptr, "", &edtSafraBancoFornecedor, "edtSafraBancoFornecedor",
         {&edtSafraAgenciaFornecedor, &edtSafraDigitoAgenciaFornecedor, &edtSafraContaCorrenteFornecedor,
          &edtSafraDigitoContaCorrenteFornecedor},
         {"edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor",
          "edtSafraDigitoContaCorrenteFornecedor"},
         &edtSafraCodBarraTT, "edtSafraCodBarraTT", &rgpSafraTipoLayout, "rgpSafraTipoLayout", &grdCampoBoletoSafra,
         &dbeCampoBoletoSafra, "dbeCampoBoletoSafra"},
        {TabSicredi, &PnlFavorecidoSicredi, "PnlFavorecidoSicredi", &Pnl_FavorecidoCPF_CNPJSicredi,
         "Pnl_FavorecidoCPF_CNPJSicredi", &DBEdt_CodBancoFornSicredi, "DBEdt_CodBancoFornSicredi",
         {&dbAgFornSicredi, &dbDigAgFornSicredi, &dbCcFornSicredi, &dbDigCcFornSicredi},
         {"dbAgFornSicredi", "dbDigAgFornSicredi", "dbCcFornSicredi", "dbDigCcFornSicredi"}, &Edt_CodBarraSicredi,
         "Edt_CodBarraSicredi", &RdGTipoLayoutSicredi, "RdGTipoLayoutSicredi", &grdCampoBoletoSicredi,
         &dbeCampoBoletoSicredi, "dbeCampoBoletoSicredi"},
    };
    // Runs parallel to the four account entries of each row, as do the captions below: index 2 is
    // the account number in all of them, which is why the loop gives that index the wider box.
    const char* const camposConta[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                       "DIGITO_CONTA_FORNECEDOR"};
    const char* const rotulosConta[] = {"Agência", "Dígito", "Conta Corrente", "Dígito"};
    for (const Aba& a : abas) {
        // The tab's name is appended to the controls that have no member of their own, which keeps
        // component names unique within the form: "edtRazaoFavorecidoTabItau" and
        // "edtRazaoFavorecidoTabReal", for example.
        const std::string sufixo = a.aba->Name();
        // Running top of the next row. With a payee panel the account row is at 98, the layout
        // choice at 142 and the slip grid at 188; without one they are at 48, 92 and 138.
        int y = 48;
        if (a.nome) {
            *a.nome = Make<TPanel>(this, a.aba, a.nomePainel).Bounds(4, y, 780, 46);
            dbEdit(*a.nome, "edtRazaoFavorecido" + sufixo, "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", 4, 2, 360);
            TPanel* dados = *a.nome;
            if (a.dados) {
                *a.dados = Make<TPanel>(this, *a.nome, a.nomeDados).Bounds(370, 0, 400, 44);
                // From here on dados is the panel that receives the person type and the tax
                // number, whichever of the two it is.
                dados = *a.dados;
            }
            // The x position is relative to the parent. On the inner panel, which starts at 370,
            // offset 4 lands at 374; without that panel the group is placed at 370 directly, so it
            // looks almost the same either way.
            TDBRadioGroup* tipo = Make<TDBRadioGroup>(this, dados, "rgTipoPessoaFavorecido" + sufixo).Bounds(a.dados ? 4 : 370, 2, 150, 40);
            tipo->Items.SetText("Física\nJurídica");
            tipo->Columns = 2;
            // Matched with the captions by position: the first button stores F and the second J.
            // Changing the order of one list means changing the other.
            tipo->Values.SetText("F\nJ");
            tipo->SetDataField("TIPO_PESSOA_FAVORECIDO");
            tipo->SetDataSource(ds);
            dbEdit(dados, "edtCnpjFavorecido" + sufixo, "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", a.dados ? 160 : 526, 2, 160);
            // Leaves room for the 46-pixel panel plus a small gap before the account row.
            y += 50;
        }
        *a.banco = dbEdit(a.aba, a.nomeBanco, "CODIGO_BANCO_FORNECEDOR", "Banco", 4, y, 90);
        // Starts just after the bank box, which covers 4 to 94. The four account boxes then fall
        // at 100, 146, 192 and 288, and the bank's name follows at 334.
        int x = 100;
        // Stops at the first missing box, so on a tab without account boxes x stays at 100 and the
        // bank's name is placed right beside the bank code.
        for (int i = 0; i < 4 && a.conta[i]; ++i) {
            const bool conta = i == 2;
            *a.conta[i] = dbEdit(a.aba, a.nomesConta[i], camposConta[i], rotulosConta[i], x, y, conta ? 90 : 40);
            x += conta ? 96 : 46;
        }
        // The payee bank's name beside its account.
        TDBText* nomeBanco = Make<TDBText>(this, a.aba, "txtBancoCredito" + sufixo).Bounds(x, y + 19, 300, 17);
        nomeBanco->SetDataField("BANCO_CREDITO");
        nomeBanco->SetDataSource(ds);
        y += 44;
        *a.leiaute = Make<TRadioGroup>(this, a.aba, a.nomeLeiaute).Bounds(4, y, 260, 40);
        (*a.leiaute)->Items.SetText("Código de Barra\nLinha Digitável");
        (*a.leiaute)->Columns = 2;
        (*a.leiaute)->SetItemIndex(0);
        *a.codigo = Make<TEdit>(this, a.aba, a.nomeCodigo).Bounds(270, y + 12, 400, 21).TabStop(true);
        (*a.codigo)->MaxLength = 47;
        // Moves below the layout choice and the typed code. The grid that follows is exactly five
        // rows of 24 pixels high, and its rows come from the shared table, so the user can neither
        // add nor delete one there.
        y += 46;
        *a.grade = Make<TDBCtrlGrid>(this, a.aba, "grdCampoBoleto" + sufixo).Bounds(4, y, 500, 5 * 24);
        (*a.grade)->RowCount = 5;
        (*a.grade)->PanelHeight = 24;
        (*a.grade)->AllowInsert = false;
        (*a.grade)->AllowDelete = false;
        // Controls placed on the grid are repeated for each record, so this one label and the one
        // value box after it serve all the slip's fields.
        TDBText* rotulo = Make<TDBText>(this, *a.grade, "lblCampoBoleto" + sufixo).Bounds(4, 3, 200, 17);
        rotulo->SetDataField("DESCRICAO_CAMPO");
        *a.valor = Make<TDBEdit>(this, *a.grade, a.nomeValor).Bounds(210, 1, 260, 21).TabStop(true);
        (*a.valor)->SetDataField("VALOR_CAMPO");
        // All the tabs' grids are given the same source. Values typed on one bank's slip therefore
        // live in the same rows that another bank's grid would show.
        rotulo->SetDataSource(DS_Grid);
        (*a.valor)->SetDataSource(DS_Grid);
        (*a.grade)->SetDataSource(DS_Grid);
    }

    // Itaú: the payer of the remittance.
    pnlPagadorItau = Make<TPanel>(this, TabItau, "pnlPagadorItau").Bounds(4, 4, 780, 42);
    // This panel takes the strip from 4 to 46, above the payee panel that starts at 48. FormShow
    // hides it at the start of each show, before the tab is laid out.
    dbEdit(pnlPagadorItau, "edtRazaoPagadorItau", "RAZAO_SOCIAL_PAGADOR", "Pagador", 4, 0, 300);
    dbEdit(pnlPagadorItau, "edtCnpjPagadorItau", "CNPJ_CPF_PAGADOR", "CNPJ/CPF", 310, 0, 160);
    dbEdit(pnlPagadorItau, "edtRazaoSacadorItau", "RAZAO_SOCIAL_SACADOR", "Sacador", 476, 0, 300);
    // Bradesco CNAB 240: its PIX page. The forms' pages take the tab's whole
    // width below the payee panel: their long tab captions and the slip
    // page's service types need it.
    pgFormaLancBradesco = Make<TPageControl>(this, TabBradescoCNAB240, "pgFormaLancBradesco").Bounds(4, 96, 780, kAlturaPaginas);
    // FormShow hides this page on each show just before it applies the modality's layout, so it
    // does not stay visible from the previous record.
    TabPix = Make<TTabSheet>(this, pgFormaLancBradesco, "TabPix").Caption("Pix");
    TabPix->SetPageControl(pgFormaLancBradesco);
    // Banrisul: the clearing house and the PIX key.
    rgpBanrisulCamaraCompensacao = Make<TDBRadioGroup>(this, tabBanrisul, "rgpBanrisulCamaraCompensacao").Bounds(520, 4, 260, 40);
    // Captions and stored values pair up by position: DOC stores 700, TED 018 and PIX 009. Grava
    // tests for index 2 as PIX, so reordering the options means changing that test too.
    rgpBanrisulCamaraCompensacao->Items.SetText("DOC\nTED\nPIX");
    rgpBanrisulCamaraCompensacao->Values.SetText("700\n018\n009");
    rgpBanrisulCamaraCompensacao->Columns = 3;
    rgpBanrisulCamaraCompensacao->SetDataField("CODIGO_COMPENSACAO");
    rgpBanrisulCamaraCompensacao->SetDataSource(ds);
    ckb_Banrisul_tipo_chave_pix = Make<TDBRadioGroup>(this, tabBanrisul, "ckb_Banrisul_tipo_chave_pix").Bounds(4, 240, 560, 40);
    // The order matters to Grava: it demands a typed key for indexes 0 to 3 and none for index 4,
    // bank details. A new kind of key must go before the last option, with the limit in Grava
    // adjusted.
    ckb_Banrisul_tipo_chave_pix->Items.SetText("Telefone\nE-mail\nCPF/CNPJ\nChave Aleatória\nDados Bancários");
    ckb_Banrisul_tipo_chave_pix->Columns = 5;
    ckb_Banrisul_tipo_chave_pix->Values.SetText("01\n02\n03\n04\n05");
    ckb_Banrisul_tipo_chave_pix->SetDataField("TIPO_CHAVE");
    ckb_Banrisul_tipo_chave_pix->SetDataSource(ds);
    edt_Banrisul_chave_pix = dbEdit(tabBanrisul, "edt_Banrisul_chave_pix", "CHAVE_PIX", "Chave PIX", 4, 284, 400);
}

// ---- creation --------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // Starting from an empty text means that running this handler again rebuilds the query instead
    // of appending to the old one.
    SQL_TipoDocUnb.clear();
    bool primeira = true;
    for (const CodigoGps& c : kCodigosGps) {
        // The separator goes before every row except the first, so the text never starts or ends
        // with UNION ALL.
        if (!primeira) SQL_TipoDocUnb += "UNION ALL\n";
        SQL_TipoDocUnb += std::string("SELECT ") + (primeira ? "/*PRG #6018 */ " : "") + LiteralSql(c.codigo) +
                          " \"Código\", " + LiteralSql(c.descricao) + " \"Descrição\", " + LiteralSql(c.tipo) +
                          " \"Tipo documento\" FROM dual\n";
        primeira = false;
    }
    // Sorts the whole union by its third column, the identifier type. Codes of the same type come
    // in no guaranteed order; the table's order is not a promise.
    SQL_TipoDocUnb += "ORDER BY 3";
    SQL_FilialCitiBank.clear();
    for (const auto& f : kFiliaisCitibank) {
        // Here the empty text itself marks the first row, so no separate flag is needed. This list
        // has no ORDER BY, so the order of the branches is left to the database.
        if (!SQL_FilialCitiBank.empty()) SQL_FilialCitiBank += "UNION ALL\n";
        SQL_FilialCitiBank += "SELECT " + LiteralSql(f[0]) + " \"Código\", " + LiteralSql(f[1]) + " \"Filial\" FROM dual\n";
    }
    // The markers are inside the quotes, so the statement is valid as it stands and returns one
    // row holding the marker texts. Its column names equal the three fields of Q_Grid, and the two
    // must stay in step.
    SQL_Boleto = "SELECT " + LiteralSql("/*DESCRICAO_CAMPO*/") + " DESCRICAO_CAMPO, " + LiteralSql("/*VALOR_CAMPO*/") +
                 " VALOR_CAMPO, " + LiteralSql("/*NOME_CAMPO*/") + " NOME_CAMPO FROM DUAL";
}

// ---- show -----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(rtl::TObject* Sender) {
    // 1, 2
    FirstTabField = DBEdit2;
    // MainTable must be set after this line, because the next steps dereference it without a test.
    // It is taken again on each show so that the form works on the detail's current query.
    if (F_Titulo_Pagar_Detalhe) MainTable = F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
    // In return mode no further record can be started from here, as the row belongs to the
    // transaction of the flow that opened the form.
    B_Novo->SetEnabled(!ModoDevolucao());
    db::TQuery& m = *MainTable;
    // Forgets what the previous show kept, so nothing remembered for another record affects this
    // one.
    V_BancoCreditoAvisado = rtl::Variant();
    // 3: a new record keeps the layout of the last edit or of the bank's exit.
    if (m.State() == db::dsEdit) leiaute_pagfor = TextoDe(m, "LEIAUTE_PAGFOR");
    // 4 (the refresh runs the slip pages' payee-bank exit: the row's own bank
    // must count as the one already defaulted, or showing a stored modality
    // would replace its bar-code type by the bank's default)
    if (m.Active()) NovoCodBanco = m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
    // The form serves every title of the detail: a title without a favoured
    // party gets back the account a previous title's party locked, before
    // the bank's display rules lock what its payment form keeps shut.
    db::TQuery* t = TituloAtual();
    // Zero stands both for no favoured party and for no title at hand; the steps below only ask
    // whether it is above zero.
    const double favorecido = t ? Num(t->FieldByName("CODIGO_FAVORECIDO").Value()) : 0;
    const bool fechada = F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado;
    if (favorecido <= 0 && !fechada) TravaContaFavorecido(false);
    // Hidden before the tab is laid out, so that a panel left open by an earlier record does not
    // carry over.
    pnlPagadorItau->SetVisible(false);
    // Depends on leiaute_pagfor having been settled above, because bank 237 has two tabs and the
    // layout decides between them.
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    Q_Grid->Close();
    // A snapshot for the remaining steps. The exit handlers and layout calls below may touch the
    // record, but the decisions up to the clearing of the account keep using this value.
    const std::string modalidade = TextoDe(m, "MODALIDADE_PAGAMENTO");
    // 5
    if (modalidade != "45" && modalidade != "47" && !rtl::Trim(DBEdit19->Text()).empty()) DBEdit19Exit(DBEdit19);
    // 6
    for (vcl::TEdit* e : {ed_Codigo_Barra, edtCodBarHSBC, edtCodBarBB, edtCodBarReal, edtCodBarUnb, edtCodBarCtb, edtCodBarItau,
                          edtCodBarSantander, edtCodBarBradesco})
        e->SetText("");
    // Back to index 0, bar code, for each new showing. Some of these groups are not created by
    // MontaTela, so the loop skips any that is null.
    for (vcl::TRadioGroup* r : {rg_Linha_Barra, rgTipoLayoutHSBC, rgTipoLayoutBB, rgTipoLayoutReal, rgTipoLayoutUnb,
                                rgTipoLayoutCtb, rgTipoLayoutItau, rgTipoLayoutSantander, rgTipoLayoutBradesco,
                                RdGTipoLayoutSicoob, RdGTipoLayoutTributosSicoob, rgTipoLayoutSantanderCtaTriComCodigoBarra,
                                rgTipoLayoutBradescoCtaTriComCodigoBarra})
        if (r) r->SetItemIndex(0);
    // 7
    const double bancoFornecedor = Num(m.FieldByName("codigo_banco_fornecedor").Value());
    if (TabBradesco->TabVisible()) {
        // Modalities outside this list leave the tab without the form-specific setup below.
        static const char* const formas[] = {"01", "02", "03", "05", "07", "08", "31"};
        if (std::find_if(std::begin(formas), std::end(formas), [&](const char* f) { return modalidade == f; }) !=
            std::end(formas)) {
            ExibeFormasBradesco();
            // Runs the exit handler by hand, as if the user had just left the box, so that a
            // stored payee bank gets the same follow-up as a typed one. With no bank code there is
            // nothing to follow up.
            if (modalidade == "31" && bancoFornecedor > 0) edBancoExit(edBanco);
            if (modalidade == "01") {
                Edit1->SetText("");
                // Writing to a field needs the row to be in edit or insert state, so the column is
                // cleared only then, while the box on screen is emptied in any case.
                if (EmEdicao(&m)) m.FieldByName("INSTRUCAO").Clear();
                // Only a new record gets this default; a stored one keeps the document type it was
                // saved with.
                if (m.State() == db::dsInsert) m.FieldByName("TIPO_DOCUMENTO").SetAsString("05");
            }
        }
    }
    if (TabHSBC->TabVisible()) {
        if (modalidade == "01" || modalidade == "02" || modalidade == "03" || modalidade == "05" || modalidade == "07" ||
            modalidade == "34") {
            MostraPaginaHSBC(TabSheet1);
        } else if (modalidade == "30" || modalidade == "31") {
            MostraPaginaHSBC(TabSheet2);
            // The same page serves both slip modalities, so its caption has to be set on each
            // show: 30 names HSBC's own collection portfolio and 31 that of other banks.
            TabSheet2->SetCaption(modalidade == "30" ? "Liquidação de Títulos em Carteira de Cobrança no HSBC"
                                                     : "Liquidação de Títulos em Carteira em outros Bancos");
            if (bancoFornecedor > 0) DBEdit13Exit(DBEdit13);
        }
    }
    // 8
    TabPix->SetTabVisible(false);
    // The layout already ran once inside MostraTabBanco. It runs again here because the base
    // class's show and the steps above may since have changed pages and fields.
    DefineModalidadeBB();
    AtualizaTelaModalidade();
    // 9: the supplier's account where the record has none; a column that
    // cannot be read leaves the others to be tried.
    if (m.State() == db::dsInsert && t) {
        // The code is turned into plain digits without decimals for the lookup, so 1234 is passed
        // as "1234".
        const std::string fornecedor = rtl::FormatFloat("0", Num(t->FieldByName("Codigo_Fornecedor").Value()));
        // Modality column first, supplier column second. The names do not always match:
        // digito_conta_fornecedor, for instance, is filled from digito_conta_corrente.
        const char* const campos[][2] = {{"codigo_banco_fornecedor", "codigo_banco"},
                                         {"conta_corrente_fornecedor", "conta_corrente_fornecedor"},
                                         {"digito_conta_fornecedor", "digito_conta_corrente"},
                                         {"codigo_agencia_fornecedor", "codigo_agencia"},
                                         {"digito_agencia_fornecedor", "digito_agencia"}};
        for (const auto& c : campos) {
            // A value already in the record wins; only blank columns are filled, each with a
            // lookup of its own.
            if (!TextoDe(m, c[0]).empty()) continue;
            // Covers the lookup and the assignment together. The failed column simply stays blank
            // and the loop goes on.
            try {
                m.FieldByName(c[0]).SetValue(
                    U_KORVA::RetornaCampo("KORVA_MAT.Fornecedor", c[1], "codigo_fornecedor", "", rtl::Variant(fornecedor)));
            } catch (const rtl::Exception&) {
            }
        }
    }
    // 10
    if (modalidade == "45" || (modalidade == "47" && m.State() == db::dsEdit)) {
        // Must follow the supplier step: a new record of modality 45 may just have received the
        // supplier's account, and this removes it again. The bank's name goes too, so it does not
        // outlive its code.
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            m.FieldByName(c).Clear();
        // The two modalities keep different data: 45 drops the QR code and keeps the key, while 47
        // drops the key and its type and keeps the QR code.
        if (modalidade == "45") m.FieldByName("PIX_QRCODE").Clear();
        if (modalidade == "47") {
            m.FieldByName("TIPO_CHAVE").Clear();
            m.FieldByName("CHAVE_PIX").Clear();
        }
    }
    // 11
    B_AtualizaCadForn->SetEnabled(favorecido == 0);
    // 12
    ConfiguraLeitorCodBar();
    // 13
    if (fechada) {
        // Comes after all the layout steps, because one of them could enable a control again. The
        // header and toolbar controls do not sit on PageControl1, so they are disabled one by one.
        U_KORVA::HabilitaControles(PageControl1, false);
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit2, DBEdit1, SpeedButton6, SpeedButton7, B_Novo,
                                                                       B_Grava, B_AtualizaCadForn, B_Leitor})
            c->SetEnabled(false);
    }
    // 14: the favoured party's account is the title's, not the modality's.
    if (favorecido > 0) TravaContaFavorecido(true);
    // 15
    NovoCodBanco = m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
}

// Locks or frees the payee's account on all tabs at once. It recognises the controls by the column
// they edit rather than by name, so a box added on a new tab is covered as long as it is bound to
// one of these columns and owned by the form.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaContaFavorecido(bool trava) {
    // The bank search buttons would otherwise let the user replace a locked bank code. Disabling
    // them also stops the F3 key, since AcionaPesquisaF3 checks Enabled. Buttons not created are
    // skipped.
    for (vcl::TSpeedButton* b : {SpeedButton29, SpeedButton2, SpeedButton8, psqBancoBB1, psqBancoReal1, psqBancoUnb1,
                                 psqBancoCtb1, psqBancoItau1, psqBancoSantander1, psqBancoBradesco})
        if (b) b->SetEnabled(!trava);
    // These columns describe the favoured party and its account. The amount and the modality are
    // not among them, so they stay editable when the account is locked.
    static const char* const contas[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                         "DIGITO_CONTA_FORNECEDOR",  "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                         "CNPJ_CPF_FAVORECIDO"};
    // Ignores case, because column names are written in both upper and lower case in this form.
    auto daConta = [&](const std::string& campo) {
        return std::any_of(std::begin(contas), std::end(contas), [&](const char* c) { return rtl::SameText(campo, c); });
    };
    // Walks the components the form owns, whatever their parent, so boxes on hidden tabs and inner
    // pages are treated as well.
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* e = dynamic_cast<vcl::TDBEdit*>(Components(i))) {
            if (daConta(e->DataField())) {
                e->ReadOnly = trava;
                // Unlocking restores the normal colour only on the account boxes; boxes kept shut
                // for other reasons are left as they are.
                if (!trava) e->Color = vcl::clWindow;
            }
            // While locking, any box that is already read-only is greyed, not just the account's,
            // so that all shut boxes look alike.
            if (trava && e->ReadOnly) e->Color = vcl::clBtnFace;
        } else if (auto* g = dynamic_cast<vcl::TDBRadioGroup*>(Components(i))) {
            // The person type goes with the tax number, so it follows the same lock, but as a
            // radio group it has no colour to change here.
            if (rtl::SameText(g->DataField(), "TIPO_PESSOA_FAVORECIDO")) g->ReadOnly = trava;
        }
    }
}

// ---- the bank tab ----------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    // Without an open modality the bank counts as 0, which matches no tab: all of them are hidden
    // and no list is opened.
    const bool aberta = MainTable && MainTable->Active();
    const int banco = aberta ? BancoPagador(*MainTable) : 0;
    // Only matters for bank 237. With "CNAB 240" it gets TabBradescoCNAB240, and with any other
    // layout, including a blank one, TabBradesco.
    const bool cnab240 = leiaute_pagfor == "CNAB 240";
    // At most one entry can be true, since each bank code appears once, apart from 237, whose two
    // entries exclude each other. A bank that is not listed leaves the form without a tab.
    const std::pair<vcl::TTabSheet*, bool> abas[] = {
        {TabBradesco, banco == 237 && !cnab240}, {TabHSBC, banco == 399},     {TabBrasil, banco == 1},
        {TabReal, banco == 356},                 {TabUnibanco, banco == 409}, {TabCitibank, banco == 745},
        {TabItau, banco == 341},                 {TabSantander, banco == 33}, {TabBradescoCNAB240, banco == 237 && cnab240},
        {TbSSicoob, banco == 756},               {tabSofisa, banco == 637},   {tabBanrisul, banco == 41},
        {tabSafra, banco == 422},                {TabSicredi, banco == 748},
    };
    // Every tab is set on each pass, so the tab of the previous bank disappears, and the matching
    // one is also made the active page.
    for (const auto& [aba, mostra] : abas) {
        aba->SetTabVisible(aberta && mostra);
        if (aberta && mostra) PageControl1->SetActivePage(aba);
    }
    // The old Bradesco forms lock that tab's own amount; the shared box
    // would bypass the lock.
    lblValor->SetVisible(!TabBradesco->TabVisible());
    // Exactly one of the two amount boxes is visible afterwards. CaixaValor uses the same test, so
    // the two must be changed together.
    DBEdit1->SetVisible(!TabBradesco->TabVisible());
    // Emptied before the layout call below, so that call does not start from the modality of the
    // previous bank or record.
    V_ModalidadePagamento.clear();
    // These five banks take their choices from the database views. The calls need an open
    // modality, which is certain here because the bank is 0 otherwise.
    if (banco == 41 || banco == 422 || banco == 637 || banco == 748 || banco == 756) AbreListasBanco();
    // Without an open modality there are no fields to lay out.
    if (aberta) AtualizaTelaModalidade();
}

// Needs MainTable open. Each query is closed first, because a new parameter value only takes
// effect when the query is opened again.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco() {
    for (db::TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName("codigo_banco").SetValue(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").Value());
        q->Open();
    }
}

// Both boxes edit VALOR; this returns the one the user can see. The answer is only right after
// MostraTabBanco has set the visibility of TabBradesco.
vcl::TDBEdit* TF_Titulo_Pagar_Detalhe_Modalidade::CaixaValor() const {
    return TabBradesco->TabVisible() ? dbeValorBradesco : DBEdit1;
}

// A control can be marked visible and still not be seen because something around it is hidden, so
// the whole chain of parents up to the form is checked.
bool TF_Titulo_Pagar_Detalhe_Modalidade::Exibido(const vcl::TControl* c) const {
    for (; c && c != this; c = c->Parent()) {
        if (!c->Visible()) return false;
        // A page is also hidden by having its tab switched off, which is a separate property from
        // Visible and needs its own test.
        if (auto* t = dynamic_cast<const vcl::TCustomTabSheet*>(c); t && !t->TabVisible()) return false;
    }
    // True only if the walk arrived at this form. A null control, or one without a parent chain
    // leading here, gives false. The form's own visibility is not looked at.
    return c == this;
}

// ---- save ---------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // These checks apply to bank 41 alone and come before anything is written, so a refusal leaves
    // the record open for correction.
    if (MainTable && BancoPagador(*MainTable) == 41) {
        const std::string modalidade = TextoDe(*MainTable, "MODALIDADE_PAGAMENTO");
        // Shows the message and then aborts. The abort leaves by an exception, so the code after a
        // call to recusa does not run.
        auto recusa = [](const std::string& texto) {
            vcl::Application->MessageBox(texto, ".:: Opção Não Disponível ::.", vcl::MB_OK | vcl::MB_ICONINFORMATION);
            rtl::Abort();
        };
        // Index 2 is PIX in the clearing house group. Choosing it is accepted only together with
        // modality 45; with any other, the save stops after the notice.
        if (rgpBanrisulCamaraCompensacao->ItemIndex() == 2 && modalidade != "45") {
            AvisaSomentePix();
            rtl::Abort();
        }
        if (modalidade == "45") {
            // An index of -1 means no option is selected, which the next test refuses.
            const int tipo = ckb_Banrisul_tipo_chave_pix->ItemIndex();
            if (tipo < 0)
                recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
                       "prenchido! Por favor verifique");
            // Indexes 0 to 3 are the kinds that need a key. E-mail (1) with a blank key is
            // refused, while bank details (4) passes with the key left empty.
            if (tipo <= 3 && rtl::Trim(edt_Banrisul_chave_pix->Text()).empty())
                recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" "
                       "prenchido! Por favor verifique");
        }
    }
    // Set only once the checks have passed, so a refused save never leaves the flag on.
    V_Gravando = true;
    // Resets the flag when the method ends, also when the base class's save throws; otherwise the
    // form would go on believing it is saving.
    const rtl::TFinally fim([this] { V_Gravando = false; });
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(rtl::TObject* Sender) {
    db::TQuery* m = MainTable;
    // Runs the key box's exit handler by hand, so that its work is done before the row is posted
    // even if the user has not left the box.
    if (m && TextoDe(*m, "MODALIDADE_PAGAMENTO") == "45") DBM_chave_pixExit(DBM_chave_pix);
    if (!ModoDevolucao()) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // In return mode the wizard's transaction holds the row (the PIX key's
    // exit ran above).
    db::TQuery& q = *F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
    try {
        // Post moves the edited row into the dataset's pending changes and ApplyUpdates sends
        // those to the database. A row that is not being edited has nothing to post, but changes
        // still pending are sent all the same.
        if (EmEdicao(&q)) q.Post();
        q.ApplyUpdates();
    } catch (...) {
        // If ApplyUpdates fails, the row has already left edit state, so it is reopened for
        // correction. If Post itself failed, it is still being edited and is left as it is. The
        // error then goes on to the caller.
        if (!EmEdicao(&q)) q.Edit();
        throw;
    }
    // Written: closing asks nothing more (a "yes" would save again in a
    // transaction of its own).
    q.CommitUpdates();
    Close();
}

// ---- small handlers ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(rtl::TObject*) { AtualizaTelaModalidade(); }

// Setting the key to zero cancels it. Both events are handled because keys such as Delete arrive
// only as KeyDown, while characters also arrive as KeyPress.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { Key = 0; }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1KeyPress(rtl::TObject*, char32_t& Key) { Key = 0; }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { Key = 0; }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2KeyPress(rtl::TObject*, char32_t& Key) { Key = 0; }

// The abort cancels the insert without an error message, so the slip table keeps only the rows
// that belong to the slip, however the insert was started.
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridBeforeInsert(db::TDataSet&) { rtl::Abort(); }
// Called both before and after the cursor moves, so it runs once on the row being left and once on
// the row arrived at.
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridBeforeScroll(db::TDataSet&) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridAfterScroll(db::TDataSet&) { SetaValorCampoBoleto(false); }

void TF_Titulo_Pagar_Detalhe_Modalidade::AcionaPesquisaF3(rtl::TObject*, vcl::Word& Key, vcl::TSpeedButton* Botao) {
    // F3 does no more than a click on the button would: if the button is missing, disabled or
    // hidden, the key has no effect, so a locked bank search cannot be opened from the keyboard.
    if (Key == vcl::VK_F3 && Botao && Botao->Enabled() && Botao->Visible()) Botao->Click();
}
