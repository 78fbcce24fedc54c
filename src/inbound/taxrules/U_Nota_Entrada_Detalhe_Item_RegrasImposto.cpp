/*
 * Builds a read-only viewer that shows one ICMS, one IPI and one PIS/COFINS entry rule side by
 * side, entirely in code and without a form resource. The constructor links each query through a
 * data source to a grid and fills the grid with rows, but opens nothing. ChamaTela stores the
 * three rule ids in the form and shows it modally; the show event then binds each id to its query,
 * opens it and formats the numeric fields. The ids therefore have to be in place before the form
 * is shown. Column names tie the SQL to the rows, so the two must change together.
 */
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <initializer_list>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxVGrid.h"

using vcl::Make;

// Starts null. The constructor passes this pointer to ClearOnFree but does not store the new form
// in it, so the code that creates the form makes that assignment if it wants to reach the viewer
// this way.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

namespace {

// In a VCL date mask, mm directly after hh means minutes, while the first mm is the month.
constexpr const char* kData = "dd/mm/yyyy hh:mm";
// The part before the semicolon formats positive values and zero, the part after it negative ones.
// With this mask 1234.5 gets a thousands separator and four decimals, and -0.5 keeps its minus
// sign.
constexpr const char* kAliquota4 = ",0.0000;-,0.0000";
constexpr const char* kPercentual = ",0.00;-,0.00";

// One row of a rule's grid: caption, column, the row's display format,
// hidden or not, and its hint.
struct Linha {
    // The members are positional in the row tables below, so a new one belongs at the end with a
    // default; otherwise the shorter entries would shift their values.
    const char* Titulo;
    const char* Campo;
    const char* Formato = "";
    // Stated as hidden so that short entries are visible by default; MontaLinhas inverts it for
    // the row's Visible property. An entry that sets it must also give a format, since that comes
    // before it.
    bool Oculta = false;
    const char* Dica = "";
};

// Adds the rows in the order of the list, so the table order is the order on screen. It appends to
// the grid and removes nothing, which is why it is called once per grid, from the constructor.
void MontaLinhas(vcl::TcxDBVerticalGrid* grade, std::initializer_list<Linha> linhas) {
    for (const Linha& l : linhas) {
        vcl::TcxDBEditorRow* r = grade->Add(l.Titulo, l.Campo);
        r->Properties.DisplayFormat = l.Formato;
        r->Properties.Hint = l.Dica;
        r->Visible = !l.Oculta;
    }
}

// Creates a grid that fills its group box, belongs to the given owner and is already attached to
// its data source. It has no rows yet; MontaLinhas adds them afterwards. The caller must not
// delete the result, since the owner does.
vcl::TcxDBVerticalGrid* Grade(rtl::TComponent* dono, vcl::TGroupBox* caixa, const char* nome, db::TDataSource* ds) {
    vcl::TcxDBVerticalGrid* g = Make<vcl::TcxDBVerticalGrid>(dono, caixa, nome).Align(vcl::alClient);
    // All three switches are needed to make the grid purely a display: one each for changing,
    // adding and removing records.
    g->OptionsData.Editing = false;
    g->OptionsData.Inserting = false;
    g->OptionsData.Deleting = false;
    g->OptionsView.RowHeaderWidth = 140;
    g->SetDataSource(ds);
    return g;
}

// Creates a query owned by the form and leaves it closed, because its parameter has no value until
// Reabre binds it. Each string becomes one line of the statement, so a name or literal must not be
// split over two strings.
db::TQuery* CriaConsulta(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> sql) {
    db::TQuery* q = Make<db::TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    for (const char* l : sql) q->SQL().Add(l);
    return q;
}

// Closes the query, binds its one parameter and opens it again.
void Reabre(db::TQuery* q, const char* parametro, double id) {
    // Opening a query that is already open does nothing in the VCL. Without this Close, a second
    // showing of the same form would keep the record of the earlier id.
    q->Close();
    // Ids travel as double, which holds whole numbers exactly up to 2^53.
    q->ParamByName(parametro).SetAsFloat(id);
    q->Open();
}

// Sets two decimals and a thousands separator on the named fields. The query must be open, because
// fields created at run time exist only while it is. FindField gives null for an unknown name and
// the cast gives null for a field that is not numeric; both are skipped silently, so a misspelt
// name shows up only as missing formatting.
void FormataNumeros(db::TQuery* q, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<db::TNumericField*>(q->FindField(c))) f->DisplayFormat = "#,0.00";
}

}  // namespace

// Creates the parts in order of dependence: queries, data sources, group boxes, grids, rows and,
// last, the event handlers. Each step uses pointers set by the one before. No database access
// happens here, so the form can be created long before it is shown.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(rtl::TComponent* AOwner)
    : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Entrada_Detalhe_Item_RegrasImposto");
    SetCaption("Regras de Impostos de Entrada");
    Width = 1100;
    Height = 640;
    Position = poScreenCenter;
    ClearOnFree(F_Nota_Entrada_Detalhe_Item_RegrasImposto);

    ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Align(alTop).Height(30);
    // The ampersand makes S the button's accelerator key.
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Hint("Fechar a janela").ShowHint(true)
                 .Size(67, 26);

    // The outer join keeps a rule without fiscal classification, with an empty NCM; the category
    // join is an inner one, so a rule without a matching category gives no record. Codes outside
    // the decode lists give a null description. Any calculation form other than 'D', null
    // included, reads as single base. A null reduction reason becomes 9 and reads 'Outros', while
    // every other value reads as passenger transport.
    Q_ICMS = CriaConsulta(this, "Q_ICMS",
                          {"select p.id_parametro_imp_ent_icms, p.sequencial_categoria_entrada, ",
                           "       c.descricao descricao_categoria, p.uf_origem, p.uf_destino, ",
                           "       p.natureza_estabelecimento, ",
                           "       decode(p.natureza_estabelecimento, 1, 'Distribuidor', 2, 'Fabricante', ",
                           "              3, 'Operador Logístico', 4, 'Importador', null) descricao_natureza, ",
                           "       p.enquadramento_estabelecimento, ",
                           "       decode(p.enquadramento_estabelecimento, 1, 'Consumidor', 2, 'Simples Nacional', ",
                           "              null) descricao_enquadramento, ",
                           "       p.id_classificacao_fiscal, cf.codigo_ncm, p.data_inicial, p.data_final, ",
                           "       p.codigo_natureza_operacao, p.codigo_situacao_tributaria, p.aliquota, ",
                           "       p.aliquota_reducao, p.perc_st_interno, p.perc_st_mva, p.perc_st_reducao, ",
                           "       p.aliquota_diferimento, p.usuario_criacao, p.data_criacao, p.usuario_alteracao, ",
                           "       p.data_alteracao, p.aliquota_origem, p.aliquota_icms_interno, ",
                           "       p.aliquota_diferencial, ",
                           "       case when p.difal_forma_calculo = 'D' then 'Base Dupla (Por Dentro)' ",
                           "            else 'Base Única (Por Fora)' end descricao_forma_calculo, ",
                           "       case when exists (select 1 from korva_fis.situacao_tributaria st ",
                           "                          where st.codigo_situacao_tributaria = p.codigo_situacao_tributaria ",
                           "                            and st.tributacao_monofasica = 1) then 'Sim' ",
                           "            else 'Não' end tributacao_monofasica, ",
                           "       nvl(p.motivo_reducao_ad_rem, 9) motivo_reducao_ad_rem, ",
                           "       case when nvl(p.motivo_reducao_ad_rem, 9) = 9 then 'Outros' ",
                           "            else 'Transporte coletivo de passageiros' end descricao_motivo_reducao_ad_rem, ",
                           "       nvl(p.aliquota_destino, 0) aliquota_destino, ",
                           "       nvl(p.aliquota_ad_rem_icms_ret_ant, 0) aliquota_ad_rem_icms_ret_ant, ",
                           "       0 selecionado ",
                           "  from korva_fis.parametro_imp_ent_icms p, korva_mat.categoria_nota_entrada c, ",
                           "       korva_fis.classificacao_fiscal cf ",
                           " where c.sequencial_categoria_entrada = p.sequencial_categoria_entrada ",
                           "   and cf.id_classificacao_fiscal(+) = p.id_classificacao_fiscal ",
                           "   and p.id_parametro_imp_ent_icms = :id_parametro_imp_ent_icms "});
    // Supplier and classification are both outer joined, so a rule that applies without either
    // still appears, with those rows blank. The category must match here too.
    Q_IPI = CriaConsulta(this, "Q_IPI",
                         {"select p.id_parametro_imp_ent_ipi, p.sequencial_categoria_entrada, ",
                          "       c.descricao descricao_categoria, p.id_entidade, f.cgc, f.razao_social, ",
                          "       p.id_classificacao_fiscal, cf.codigo_ncm, p.data_inicial, p.data_final, ",
                          "       p.codigo_situacao_tributaria, p.aliquota, p.usuario_criacao, p.data_criacao, ",
                          "       p.usuario_alteracao, p.data_alteracao ",
                          "  from korva_fis.parametro_imp_ent_ipi p, korva_mat.categoria_nota_entrada c, ",
                          "       korva_mat.fornecedor f, korva_fis.classificacao_fiscal cf ",
                          " where c.sequencial_categoria_entrada = p.sequencial_categoria_entrada ",
                          "   and f.id_entidade(+) = p.id_entidade ",
                          "   and cf.id_classificacao_fiscal(+) = p.id_classificacao_fiscal ",
                          "   and p.id_parametro_imp_ent_ipi = :id_parametro_imp_ent_ipi "});
    // The establishment codes differ from those of the ICMS query although the column has the same
    // name: 1 is 'Pessoa Jurídica' here but 'Consumidor' there. The two decode lists therefore
    // cannot be merged.
    Q_PISCOFINS = CriaConsulta(this, "Q_PISCOFINS",
                               {"select p.id_parametro_imp_ent_piscofins, p.sequencial_categoria_entrada, ",
                                "       c.descricao descricao_categoria, p.id_entidade, f.cgc, f.razao_social, ",
                                "       p.enquadramento_estabelecimento, ",
                                "       decode(p.enquadramento_estabelecimento, 1, 'Pessoa Jurídica', 2, 'Pessoa Física', ",
                                "              3, 'Consumidor Final', null) descricao_enquadramento, ",
                                "       p.id_classificacao_fiscal, cf.codigo_ncm, p.data_inicial, p.data_final, ",
                                "       p.codigo_base_credito, p.codigo_tipo_credito, p.codigo_situacao_tributaria, ",
                                "       p.aliquota_pis, p.aliquota_cofins, p.credito_presumido, p.usuario_criacao, ",
                                "       p.data_criacao, p.usuario_alteracao, p.data_alteracao ",
                                "  from korva_fis.parametro_imp_ent_piscofins p, korva_mat.categoria_nota_entrada c, ",
                                "       korva_mat.fornecedor f, korva_fis.classificacao_fiscal cf ",
                                " where c.sequencial_categoria_entrada = p.sequencial_categoria_entrada ",
                                "   and f.id_entidade(+) = p.id_entidade ",
                                "   and cf.id_classificacao_fiscal(+) = p.id_classificacao_fiscal ",
                                "   and p.id_parametro_imp_ent_piscofins = :id_parametro_imp_ent_piscofins "});
    // The data sources take the query pointers at once, so the queries must already exist.
    DS_ICMS = Make<db::TDataSource>(this, "DS_ICMS").With([&](db::TDataSource& d) { d.SetDataSet(Q_ICMS); });
    DS_IPI = Make<db::TDataSource>(this, "DS_IPI").With([&](db::TDataSource& d) { d.SetDataSet(Q_IPI); });
    DS_PISCOFINS = Make<db::TDataSource>(this, "DS_PISCOFINS")
                       .With([&](db::TDataSource& d) { d.SetDataSet(Q_PISCOFINS); });

    // The PIS/COFINS box takes the space the two left-aligned boxes leave. The widths given here
    // last only until the FormResize call at the end of the constructor.
    gbICMS = Make<TGroupBox>(this, this, "gbICMS").Caption(" ICMS ").Align(alLeft).Width(380);
    gbIPI = Make<TGroupBox>(this, this, "gbIPI").Caption(" IPI ").Align(alLeft).Width(330);
    gbPISCOFINS = Make<TGroupBox>(this, this, "gbPISCOFINS").Caption(" PIS/COFINS ").Align(alClient);
    vgICMS = Grade(this, gbICMS, "vgICMS", DS_ICMS);
    vgIPI = Grade(this, gbIPI, "vgIPI", DS_IPI);
    vgPISCOFINS = Grade(this, gbPISCOFINS, "vgPISCOFINS", DS_PISCOFINS);

    // Each column name must match a column or alias of Q_ICMS. Where a code and its description
    // share a caption, as with "Natureza", the code row is hidden and only the description is
    // seen. SELECIONADO is hidden as well and is a constant 0 in the query.
    MontaLinhas(vgICMS, {{"Código Regra", "ID_PARAMETRO_IMP_ENT_ICMS"},
                         {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
                         {"Categoria", "DESCRICAO_CATEGORIA"},
                         {"UF Origem", "UF_ORIGEM"},
                         {"UF Destino", "UF_DESTINO"},
                         {"Natureza", "NATUREZA_ESTABELECIMENTO", "", true},
                         {"Natureza", "DESCRICAO_NATUREZA"},
                         {"Enquadramento", "ENQUADRAMENTO_ESTABELECIMENTO", "", true},
                         {"Enquadramento", "DESCRICAO_ENQUADRAMENTO"},
                         {"Classificação Fiscal", "ID_CLASSIFICACAO_FISCAL", "", true},
                         {"NCM", "CODIGO_NCM"},
                         {"Data Inicial", "DATA_INICIAL", kData},
                         {"Data Final", "DATA_FINAL", kData},
                         {"CFOP", "CODIGO_NATUREZA_OPERACAO"},
                         {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
                         {"Alíquota", "ALIQUOTA", kAliquota4},
                         {"Redução", "ALIQUOTA_REDUCAO", kPercentual},
                         {"ST Interna", "PERC_ST_INTERNO", kPercentual},
                         {"ST MVA", "PERC_ST_MVA", kPercentual},
                         {"ST Redução", "PERC_ST_REDUCAO", kPercentual},
                         {"Alíquota Diferimento", "ALIQUOTA_DIFERIMENTO", kAliquota4},
                         {"Usuário Criação", "USUARIO_CRIACAO"},
                         {"Data Criação", "DATA_CRIACAO", kData},
                         {"Usuário Alteração", "USUARIO_ALTERACAO"},
                         {"Data Alteração", "DATA_ALTERACAO", kData},
                         {"Alíquota Origem", "ALIQUOTA_ORIGEM", kPercentual},
                         {"Alíq. ICMS Interno", "ALIQUOTA_ICMS_INTERNO", kPercentual},
                         {"Alíquota Diferencial", "ALIQUOTA_DIFERENCIAL", kPercentual},
                         {"Forma Cálculo", "DESCRICAO_FORMA_CALCULO"},
                         {"Monofásico", "TRIBUTACAO_MONOFASICA"},
                         {"Motivo Redução ad rem", "DESCRICAO_MOTIVO_REDUCAO_AD_REM"},
                         {"Percentual Destino", "ALIQUOTA_DESTINO", kAliquota4},
                         {"Alíq.ad rem ICMS Retido Ant.", "ALIQUOTA_AD_REM_ICMS_RET_ANT", kAliquota4, false,
                          "Alíquota ad rem ICMS Retido Anteriormente"},
                         {"Selecionado", "SELECIONADO", "", true}});
    // The supplier rows come from the outer join and stay empty for a rule without supplier. The
    // classification id is selected by the query but has no row; the NCM stands for it.
    MontaLinhas(vgIPI, {{"Código Regra", "ID_PARAMETRO_IMP_ENT_IPI"},
                        {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
                        {"Categoria", "DESCRICAO_CATEGORIA"},
                        {"Fornecedor", "ID_ENTIDADE"},
                        {"CNPJ", "CGC"},
                        {"Razão Social", "RAZAO_SOCIAL"},
                        {"NCM", "CODIGO_NCM"},
                        {"Data Inicial", "DATA_INICIAL", kData},
                        {"Data Final", "DATA_FINAL", kData},
                        {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
                        {"Alíquota", "ALIQUOTA", kPercentual},
                        {"Usuário Criação", "USUARIO_CRIACAO"},
                        {"Data Criação", "DATA_CRIACAO", kData},
                        {"Usuário Alteração", "USUARIO_ALTERACAO"},
                        {"Data Alteração", "DATA_ALTERACAO", kData}});
    // The establishment shows only as its description; unlike in the ICMS grid, its code has no
    // hidden row.
    MontaLinhas(vgPISCOFINS, {{"Código Regra", "ID_PARAMETRO_IMP_ENT_PISCOFINS"},
                              {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
                              {"Categoria", "DESCRICAO_CATEGORIA"},
                              {"Fornecedor", "ID_ENTIDADE"},
                              {"CNPJ", "CGC"},
                              {"Razão Social", "RAZAO_SOCIAL"},
                              {"Enquadramento", "DESCRICAO_ENQUADRAMENTO"},
                              {"NCM", "CODIGO_NCM"},
                              {"Data Inicial", "DATA_INICIAL", kData},
                              {"Data Final", "DATA_FINAL", kData},
                              {"Base de Crédito", "CODIGO_BASE_CREDITO"},
                              {"Tipo de Crédito", "CODIGO_TIPO_CREDITO"},
                              {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
                              {"Alíquota PIS", "ALIQUOTA_PIS", kPercentual},
                              {"Alíquota COFINS", "ALIQUOTA_COFINS", kPercentual},
                              {"Crédito Presumido", "CREDITO_PRESUMIDO", kPercentual},
                              {"Usuário Criação", "USUARIO_CRIACAO"},
                              {"Data Criação", "DATA_CRIACAO", kData},
                              {"Usuário Alteração", "USUARIO_ALTERACAO"},
                              {"Data Alteração", "DATA_ALTERACAO", kData}});

    // The handlers are bound last because FormResize uses the three group boxes, which do not yet
    // exist when Width and Height are set above.
    OnShow = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow);
    OnResize = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize);
    B_Sair->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick);
    // Called directly to replace the provisional widths before the first showing.
    FormResize(this);
}

// The ids must be stored before ShowModal, since FormShow reads them while the form is being
// shown. ShowModal returns only when the user has closed the window, so the caller waits here. The
// form is not freed and can be called again with other ids.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI,
                                                           double ID_ParametroPISCOFINS) {
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    ShowModal();
    Close();
}

// Runs at each showing, so a reused form loads the current ids. The queries stay open after the
// window closes, until the next showing reopens them.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(rtl::TObject*) {
    Reabre(Q_ICMS, "id_parametro_imp_ent_icms", vID_ParametroICMS);
    Reabre(Q_IPI, "id_parametro_imp_ent_ipi", vID_ParametroIPI);
    Reabre(Q_PISCOFINS, "id_parametro_imp_ent_piscofins", vID_ParametroPISCOFINS);
    // Formatting has to follow the reopening every time: closing a query discards its run-time
    // fields together with their formats. ALIQUOTA_DESTINO and ALIQUOTA_AD_REM_ICMS_RET_ANT are
    // not in the list and have only the format of their grid rows.
    FormataNumeros(Q_ICMS, {"ALIQUOTA", "ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO",
                            "ALIQUOTA_DIFERIMENTO", "ALIQUOTA_DIFERENCIAL", "ALIQUOTA_ORIGEM",
                            "ALIQUOTA_ICMS_INTERNO"});
    FormataNumeros(Q_IPI, {"ALIQUOTA"});
    FormataNumeros(Q_PISCOFINS, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"});
}

// Shares the form's width among the three boxes, with integer division. For a Width of 1100: 1000
// / 3 gives 333, less 30 is 303, so the IPI box gets 303 and the ICMS box 353.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize(rtl::TObject*) {
    const int w = (Width - 100) / 3 - 30;
    // This box is client-aligned, so the alignment decides its final width from what the other two
    // leave.
    gbPISCOFINS->Width = w;
    gbIPI->Width = w;
    gbICMS->Width = w + 50;
}

// Closing a modal form ends its modal loop, so control goes back to ChamaTela after ShowModal.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick(rtl::TObject*) { Close(); }
