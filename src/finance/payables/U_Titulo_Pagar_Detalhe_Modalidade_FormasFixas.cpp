// The modality form's banks whose payment forms are a fixed list: each
// item's code and defaults as one table, and the display of each code (inner
// page, payee panels, tax panels) as another.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using namespace payables_detail;
using F = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// A field and the value an item writes (nullptr: emptied).
struct Atribuicao {
    const char* campo;
    const char* valor;
};

// One item of a payment-form drop-down.
struct ItemForma {
    const char* texto;
    const char* codigo;
    std::initializer_list<Atribuicao> sempre;
    std::initializer_list<Atribuicao> naInclusao;
};

const ItemForma kFormasBB[] = {
    {"Crédito em Conta Corrente", "01", {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Crédito Administrativo", "02",
     {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"DIGITO_CONTA_FORNECEDOR", ""}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}},
     {}},
    {"DOC/TED - Documento de Crédito", "03", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Cartão Salário", "04", {{"FINALIDADE_DOC", "30"}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Crédito em Conta Poupança", "05", {}, {{"FINALIDADE_DOC", "20"}}},
    {"OP à disposição", "10",
     {{"CODIGO_BANCO_FORNECEDOR", nullptr}, {"BANCO_CREDITO", nullptr}, {"CODIGO_AGENCIA_FORNECEDOR", nullptr},
      {"DIGITO_AGENCIA_FORNECEDOR", nullptr}, {"CONTA_CORRENTE_FORNECEDOR", nullptr}, {"DIGITO_CONTA_FORNECEDOR", nullptr}},
     {}},
    {"Liquidação de Títulos do próprio Banco", "30", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Pagamento de Títulos de outros Bancos", "31", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - DARF Normal", "16", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - DARF Simples", "18", {},
     {{"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}},
    {"Tributo - DARJ", "21", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GARE-SP ICMS", "22", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GARE-SP DR", "23", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GARE-SP ITCMD", "24", {}, {{"FINALIDADE_DOC", "98"}}},
};

// The tax panels of a tab, in this order; a display row gives each one
// '1' shown, '0' hidden or '-' unchanged.
enum PainelTributo { Exercicio, Parcela, Receita, OutrasEntidades, Ie, DividaAtiva, TipoServico, Fgts, NPaineis };

// The display of one set of codes: the inner page, the payee panels
// ('1', '0', '-'), the tax panels, the exercise's caption (nullptr: kept),
// whether the slip fields are rebuilt.
struct ExibicaoForma {
    std::initializer_list<const char*> codigos;
    vcl::TTabSheet* F::*pagina;
    char favorecido, dadosFavorecido;
    const char* paineis;
    const char* exercicio;
    bool camposBoleto;
};

const ExibicaoForma kExibicaoBB[] = {
    {{"01", "02", "03", "04", "05", "10"}, &F::TabCreditoCCBB, '1', '1', "--------", nullptr, false},
    {{"30", "31"}, &F::TabDupBancariaBB, '1', '1', "--------", nullptr, true},
    {{"11"}, &F::TabDupBancariaBB, '1', '0', "0000000F", nullptr, true},  // F: shown with PAGAMENTO_FGTS 1
    {{"16"}, &F::TabTributoBB, '0', '0', "10010000", "Exercício (DDMMAAAA)", false},
    {{"17"}, &F::TabTributoBB, '0', '0', "10010000", "Exercício (MMAAAA)", false},
    {{"18"}, &F::TabTributoBB, '0', '0', "10110000", "Exercício (MMAAAA)", false},
    {{"21"}, &F::TabTributoBB, '0', '0', "10001000", "Exercício (MMAAAA) / N° Parcela", false},
    {{"22", "23", "24"}, &F::TabTributoBB, '0', '0', "11011100", "Exercício (MMAAAA)", false},
};

bool EmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// The item's code and defaults into the record: the unconditional ones,
// then those of a new modality.
void Aplica(db::TDataSet& m, const ItemForma& item) {
    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(item.codigo);
    auto escreve = [&](const Atribuicao& a) {
        if (a.valor)
            m.FieldByName(a.campo).SetAsString(a.valor);
        else
            m.FieldByName(a.campo).Clear();
    };
    for (const Atribuicao& a : item.sempre) escreve(a);
    if (m.State() == db::dsInsert)
        for (const Atribuicao& a : item.naInclusao) escreve(a);
}

template <size_t N>
const ExibicaoForma* ExibicaoDe(const ExibicaoForma (&tabela)[N], const std::string& codigo) {
    for (const ExibicaoForma& e : tabela)
        if (std::find_if(e.codigos.begin(), e.codigos.end(), [&](const char* c) { return codigo == c; }) != e.codigos.end())
            return &e;
    return nullptr;
}

void Mostra(vcl::TControl* c, char estado, bool fgts = false) {
    if (estado == '1') c->SetVisible(true);
    if (estado == '0') c->SetVisible(false);
    if (estado == 'F') c->SetVisible(fgts);
}

}  // namespace

// ---- Banco do Brasil ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasBB() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    db::TDataSource* ds = DBEdit2->DataSource();
    Make<TLabel>(this, TabBrasil, "lbl_dbFormaLancamento").Caption("Forma de Lançamento").Pos(8, 4);
    dbFormaLancamento = Make<TDBComboBox>(this, TabBrasil, "dbFormaLancamento").Bounds(8, 20, 360, 21).TabStop(true);
    for (const ItemForma& i : kFormasBB) dbFormaLancamento->Items.Add(i.texto);
    dbFormaLancamento->SetDataField("DESCRICAO_MODALIDADE");
    dbFormaLancamento->SetDataSource(ds);
    dbFormaLancamento->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoChange);
    rgTipoPessoaBB = Find<TDBRadioGroup>("rgTipoPessoaFavorecidoTabBrasil");
    TabBrasil->OnShow = rtl::Bind(this, &Self::TabBrasilShow);

    pgFormaLancBB = Make<TPageControl>(this, TabBrasil, "pgFormaLancBB").Bounds(380, 4, 400, 90);
    auto pagina = [&](TTabSheet*& t, const char* nome, const char* titulo) {
        t = Make<TTabSheet>(this, pgFormaLancBB, nome).Caption(titulo);
        t->SetPageControl(pgFormaLancBB);
    };
    pagina(TabCreditoCCBB, "TabCreditoCCBB", "Crédito em Conta Corrente");
    pagina(TabDupBancariaBB, "TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança");
    pagina(TabTributoBB, "TabTributoBB", "Tributo");
    TabCreditoCCBB->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);

    // The credit page's service type, the slip page's and the tax panels.
    auto servico = [&](TDBRadioGroup*& g, TWinControl* pai, const char* nome, const char* itens, const char* valores) {
        g = Make<TDBRadioGroup>(this, pai, nome).Bounds(2, 2, 390, 56);
        g->SetCaption("Tipo do Serviço / Tipo do Pagamento");
        g->Items.SetText(itens);
        g->Values.SetText(valores);
        g->Columns = 3;
        g->SetDataField("FINALIDADE_DOC");
        g->SetDataSource(ds);
    };
    pnlTipoServPagBB = Make<TPanel>(this, TabCreditoCCBB, "pnlTipoServPagBB").Align(alClient);
    servico(rgTipoServicoBB, pnlTipoServPagBB, "rgTipoServicoBB",
            "Pagamento Fornecedor\nPagamento Salários\nPagamento Sinistros Segurados\nPagamento Despesas Viajante em "
            "Trânsito\nPagamento Autorizado\nPagamento Credenciados\nPagto Representantes/Vendedores Autorizados\nPagamento "
            "Benefícios\nPagamento Diversos\nPagamento de Contas, Tributos e Impostos",
            "20\n30\n50\n60\n70\n75\n80\n90\n98\n22");
    const char* const servicosTributo = "Consulta de Tributos a pagar\nPagamento de Contas, Tributos e Impostos\nPagamento Benefícios\nPagamentos Diversos";
    servico(rgTipoServicoDupBB, TabDupBancariaBB, "rgTipoServicoDupBB", servicosTributo, "14\n22\n90\n98");
    ckPagFGTSBB = Make<TcxDBCheckBox>(this, TabDupBancariaBB, "ckPagFGTSBB").Bounds(250, 40, 140, 18);
    ckPagFGTSBB->Properties.Caption = "Pagamento FGTS";
    ckPagFGTSBB->Properties.ValueChecked = 1;
    ckPagFGTSBB->Properties.ValueUnchecked = 0;
    ckPagFGTSBB->DataBinding.SetDataSource(ds);
    ckPagFGTSBB->DataBinding.SetDataField("PAGAMENTO_FGTS");
    int x = 2;
    auto painel = [&](TPanel*& p, const char* nome, const char* rotulo, std::initializer_list<const char*> campos) {
        p = Make<TPanel>(this, TabTributoBB, nome).Bounds(x, 2, 96, 56);
        TLabel* l = Make<TLabel>(this, p, std::string("lbl_") + nome).Caption(rotulo).Pos(2, 2);
        int y = 18;
        for (const char* c : campos) {
            TDBEdit* e = Make<TDBEdit>(this, p, std::string("dbe_") + nome + "_" + c).Bounds(2, y, 90, 21).TabStop(true);
            e->SetDataField(c);
            e->SetDataSource(ds);
            y += 22;
        }
        x += 98;
        return l;
    };
    lblDataExercicioBB = painel(pnlDataExercicioBB, "pnlDataExercicioBB", "Exercício", {"EXERCICIO"});
    painel(pnlParcelaTributoBB, "pnlParcelaTributoBB", "Número da Parcela / Notificação", {"NUMERO_PARCELA_NOTIFICACAO"});
    painel(pnlReceitaTributoBB, "pnlReceitaTributoBB", "Valor Receita Bruta Acumulada", {"VALOR_RECEITA_BRUTA_ACUMULADA"});
    painel(pnlValorOutrasEntidadesBB, "pnlValorOutrasEntidadesBB", "Valor Outras Entidades", {"VALOR_OUTRAS_ENTIDADES"});
    painel(pnlIeTributoBB, "pnlIeTributoBB", "Inscrição Estadual / Cód. Município / N° Declaração", {"INSCRICAO_ESTADUAL"});
    painel(pnlDividaAtivaTributoBB, "pnlDividaAtivaTributoBB", "Código Dívida Ativa / N° Etiqueta", {"CODIGO_DIVIDA_ATIVA"});
    pnlTipoServicoTributoBB = Make<TPanel>(this, TabTributoBB, "pnlTipoServicoTributoBB").Bounds(x, 2, 200, 56);
    TDBRadioGroup* servicoTributo = nullptr;
    servico(servicoTributo, pnlTipoServicoTributoBB, "rgTipoServicoTributoBB", servicosTributo, "14\n22\n90\n98");
    x = 2;
    pnlFGTSBB = Make<TPanel>(this, TabTributoBB, "pnlFGTSBB").Bounds(x, 2, 390, 56);
    Make<TLabel>(this, pnlFGTSBB, "lblFGTSBB").Caption("Identificação do FGTS").Pos(2, 2);
    Make<TLabel>(this, pnlFGTSBB, "lblLacreBB").Caption("Lacre Conectividade Social").Pos(200, 2);
    int xf = 2;
    for (const char* c : {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}) {
        TDBEdit* e = Make<TDBEdit>(this, pnlFGTSBB, std::string("dbe_pnlFGTSBB_") + c).Bounds(xf, 18, xf == 2 ? 190 : 90, 21);
        e->SetDataField(c);
        e->SetDataSource(ds);
        xf += xf == 2 ? 198 : 96;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange(rtl::TObject*) {
    DefineModalidadeBB();
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBB() {
    db::TQuery* m = MainTable;
    if (!m || !m->Active() || Num(m->FieldByName("CODIGO_BANCO_MODALIDADE").Value()) != 1 || !EmEdicao(*m)) return;
    m->FieldByName("CODIGO_PARAMETRO_PAG_INSS").Clear();
    m->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").Clear();
    if (m->State() == db::dsInsert) {
        m->FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("F");
        m->FieldByName("FINALIDADE_DOC").SetAsString("20");
    }
    // The user's choice, or at show the item the stored description selects.
    const int indice = dbFormaLancamento->ItemIndex();
    if (indice >= 0 && indice < static_cast<int>(std::size(kFormasBB))) Aplica(*m, kFormasBB[indice]);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasBB() {
    db::TQuery& m = *MainTable;
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    const bool fgts = Num(m.FieldByName("PAGAMENTO_FGTS").Value()) == 1;
    if (const ExibicaoForma* e = ExibicaoDe(kExibicaoBB, codigo)) {
        vcl::TTabSheet* ativa = this->*e->pagina;
        for (vcl::TTabSheet* t : {TabCreditoCCBB, TabDupBancariaBB, TabTributoBB})
            t->SetTabVisible(t == ativa || (t == TabTributoBB && codigo == "11" && fgts));
        pgFormaLancBB->SetActivePage(ativa);
        Mostra(pnlFavorecidoBB, e->favorecido);
        Mostra(pnlDadosFavorecidoBB, e->dadosFavorecido);
        vcl::TControl* const paineis[NPaineis] = {pnlDataExercicioBB,        pnlParcelaTributoBB, pnlReceitaTributoBB,
                                                  pnlValorOutrasEntidadesBB, pnlIeTributoBB,      pnlDividaAtivaTributoBB,
                                                  pnlTipoServicoTributoBB,   pnlFGTSBB};
        for (int i = 0; i < NPaineis; ++i) Mostra(paineis[i], e->paineis[i], fgts);
        if (e->exercicio) lblDataExercicioBB->SetCaption(e->exercicio);
        if (codigo == "11" && !fgts && EmEdicao(m)) m.FieldByName("FINALIDADE_DOC").SetAsString("98");
        if (e->camposBoleto) MontaGridCamposBoleto();
    }
    // For every code.
    dbeCodBancoForn->SetEnabled(codigo != "10");
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{dbAgFornBB, dbDigAgFornBB, dbCcFornBB, dbDigCcFornBB})
        c->SetEnabled(codigo != "02" && codigo != "10");
    rgTipoServicoBB->SetItemEnabled(0, codigo != "05");
    rgTipoServicoDupBB->SetEnabled(codigo != "30" && codigo != "31");
    pnlTipoServPagBB->SetVisible(codigo != "04");
    ckPagFGTSBB->SetVisible(codigo == "11");
}

// The person-type groups start plain each time their tab shows.
void TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasilShow(rtl::TObject*) {
    if (rgTipoPessoaBB) rgTipoPessoaBB->Font.Style = {};
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TabCreditoCCBBShow(rtl::TObject*) {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{rgCamaraCompensacaoReal, rgTipoServicoReal})
        if (c) c->Font.Style = {};
}
