/*
 * Runs the dialog that prints an invoice's transit guide or sanitary certificate. An entry
 * function creates the form, DefineNota loads the invoice and its company, FormShow fills in the
 * company's defaults, and the print click opens the item query, sets the page geometry and calls a
 * layout routine found by name. The routines reach the dialog through the global form pointer and
 * share its query, fields and printer, so all of these must be ready before the call. The layout's
 * name comes from the caller or, when that is empty, from the configuration.
 */
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

#include "boundary/U_Impressao.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

// Set by the constructor and cleared by the destructor; ImprimeLayout passes its address to the
// layout routines, so they print from the dialog created last.
TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

constexpr const char* kSemProdutos = "Não há produtos para imprimir!";
constexpr const char* kGuiaRavost = "ex_impressao_guia_transito_ravost";

// Appends to the text already in the query, so it suits a query whose SQL is still empty.
void Sql(db::TQuery& q, std::initializer_list<const char*> linhas) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
}

// The item query: the invoice's items grouped by product, with the
// company's shipping data and the invoice's consignees and destinations.
// The alternate text of one guide starts every row with the product/SIF code
// and has no issue date.
void SqlItens(db::TQuery& q, bool telvan) {
    q.SetDatabaseName("Data_Base");
    auto add = [&](const char* l) { q.SQL().Add(l); };
    add("--GESTÃO VENDAS");
    add("SELECT TMP.*,");
    // One invoice number prints alone; a first of 10 and a last of 12 print as "10 a 12".
    add("       DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS,");
    // Equal minimum and maximum mean a single consignee, whose name is printed; otherwise the row
    // says DIVERSOS. The two destination columns follow the same rule.
    add("       DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,");
    add("       DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,");
    add("       DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO,");
    // DECODE treats null as equal to null, so an item with no product code takes its own unit of
    // measure and the others the product's volume kind.
    add("       DECODE(PRODUTO,NULL,VOLUME1, VOLUME2) NATUREZA_VOLUME");
    add("  FROM (SELECT");
    // This expression must also stand in the GROUP BY, which adds it under the same flag; Oracle
    // rejects a plain selected column that is not grouped.
    if (telvan) add("       (PRODUTO.CODIGO_PRODUTO ||'/'||EMPRESA.SIF) CODIGO_PRODUTO_SIF,");
    add("       NVL(PRODUTO.DESCRICAO_CERTIFICADO,ITEM.DESCRICAO) DESCRICAO,");
    add("       ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1,");
    add("       EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,");
    add("       EMPRESA.CIDADE CIDADE,");
    add("       EMPRESA.ENDERECO ENDERECO_ORIGEM,");
    add("       EMPRESA.RAZAO_SOCIAL REMETENTE,");
    add("       MAX(NVL(NOTA.MARCA, ' ')) MARCA,");
    add("       MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,");
    add("       MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,");
    add("       EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,");
    add("       EMPRESA.RAZAO_SOCIAL EMBARCADOR,");
    add("       MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,");
    add("       MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,");
    add("       MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,");
    add("       MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,");
    // The inner MIN works within a group and the outer one over all groups, so every row carries
    // the first number of the whole result.
    add("       MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI,");
    add("       MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM,");
    add("       SUM(ITEM.QUANTIDADE) QUANTIDADE,");
    add("       SUM(ITEM.PESO) PESO,");
    if (!telvan) add("       NOTA.DATA_EMISSAO,");
    // Counts the grouped rows, not the units in QUANTIDADE: three groups put 3 on each row.
    add("       COUNT(1) OVER() QUANTIDADE_TOTAL,");
    add("       SUM(SUM(ITEM.PESO)) OVER() PESO_TOTAL,");
    add("       PRODUTO.ESPECIE_VOLUME VOLUME2,");
    add("       EMPRESA.SIF,");
    add("       ITEM.CODIGO_PRODUTO PRODUTO,");
    add("       NOTA.NOTA_SAIDA");
    add("  FROM KORVA_MAT.NOTA_SAIDA NOTA,");
    add("       KORVA_FIN.CLIENTE,");
    add("       KORVA_FIS.EMPRESA,");
    add("       KORVA_MAT.ITEM_NOTA_SERVICO ITEM,");
    add("       KORVA_VEN.PRODUTO");
    add(" WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE");
    add("   AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA");
    add("   AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    // The outer join keeps items that have no product record; their description then comes from
    // the item through the NVL above.
    add("   AND PRODUTO.CODIGO_PRODUTO(+) = ITEM.CODIGO_PRODUTO");
    // Despite its name, this parameter takes the invoice's sequential key, not its printed number;
    // B_VisualizaClick binds sequencialNotaSaida_.
    add("   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA");
    add("   AND NOTA.SITUACAO = 'I'");
    add(" GROUP BY");
    if (telvan) add("       (PRODUTO.CODIGO_PRODUTO ||'/'||EMPRESA.SIF),");
    add("       ITEM.DESCRICAO,");
    add("       PRODUTO.DESCRICAO_CERTIFICADO,");
    add("       ITEM.CODIGO_UNIDADE_MEDIDA,");
    add("       EMPRESA.CIDADE||' - '||EMPRESA.UF,");
    add("       EMPRESA.CIDADE,");
    add("       EMPRESA.ENDERECO,");
    add("       EMPRESA.RAZAO_SOCIAL,");
    add("       EMPRESA.ESTABELECIMENTO_ORIGEM,");
    add("       EMPRESA.RAZAO_SOCIAL,");
    add("       PRODUTO.ESPECIE_VOLUME,");
    add("       ITEM.CODIGO_PRODUTO,");
    add("       NOTA.NOTA_SAIDA,");
    // SIF closes the list when the issue date is left out, so the comma depends on the same flag;
    // a trailing comma would be a syntax error.
    add(telvan ? "       EMPRESA.SIF" : "       EMPRESA.SIF,");
    if (!telvan) add("       NOTA.DATA_EMISSAO");
    add("       ) TMP");
    add(" ORDER BY DESCRICAO");
}

// What a geometry row sets; 0 and nullopt keep the printer's value.
struct TPagina {
    int Linhas = 0;
    int Colunas = 0;
    std::optional<rdprint::TLinha> LPP = std::nullopt;
    std::optional<rdprint::TSize> Fonte = std::nullopt;
};

// One configured layout name and the page it prints on. A row with
// `Comestivel` runs the edibility check first (into layout_comestivel) and
// takes that page when the invoice is edible.
struct TGeometria {
    const char* Nome;
    TPagina Pagina;
    // May be true without an edible page, as for the pelvano guide: the check then still sets
    // layout_comestivel, and can still abort the print, but the geometry stays at Pagina.
    bool Verifica = false;
    std::optional<TPagina> Comestivel = std::nullopt;
};

using rdprint::Oito;
using rdprint::S17cpp;
using rdprint::S20cpp;
using rdprint::Seis;

// Guides: set after 44 lines of 136 columns.
const TGeometria kGuias[] = {
    {"ex_impressao_guia_transito_vantor", {57, 155, Oito, S20cpp}},
    {"ex_ImpressaoGuiaTransitoVantorRavost", {57, 155, Oito, S20cpp}},
    {"ex_impressao_guia_transito_vantor_trondel", {57, 155, Oito, S20cpp}},
    {"ex_impressao_guia_transito_ravost", {44, 136, Seis, S20cpp}},
    {"ex_impressao_guia_transito_pinthar", {64, 160, Oito, S17cpp}},
    {"ex_impressao_guia_transito_halvic", {51, 136, Seis, S17cpp}},
    {"ex_ImpressaoGuiaTransitoXendra", {48, 133, Seis, S17cpp}},
    {"ex_impressao_guia_transito_calvera", {64, 133, Oito, S17cpp}},
    {"ex_impressao_guia_transito_telvan_morvith", {48, 136}},
    {"ex_impressao_guia_transito_avulso_trusmel", {44, 136, Seis, S17cpp}, true, TPagina{63, 140, Oito, S17cpp}},
    {"ex_impressao_guia_transito_pelvano", {44, 136, Seis, S17cpp}, true},
};
// For a guide with no row of its own; pitch and line spacing keep what RDprint1 already has.
const TPagina kOutraGuia = {44, 136};

const TGeometria kCertificados[] = {
    {"ex_impressao_certificado_sanitario_vantor", {57, 155, Oito, S20cpp}},
    {"ex_impressao_certificado_sanitario_quarel", {57, 155, Oito, S20cpp}},
    {"ex_impressao_certificado_sanitario_vantor_trondel", {57, 155, Oito, S20cpp}},
    {"ex_ImpressaoCertificadoSanitarioVantorRavost", {57, 155, Oito, S20cpp}},
    {"ex_impressao_certificado_sanitario_vantor_bexlun", {57, 155, Oito, S20cpp}},
    {"ex_impressao_certificado_sanitario_pinthar", {64, 160, Oito, S17cpp}},
    {"ex_impressao_certificado_sanitario_xendra", {48, 133, Seis, S17cpp}},
    {"ex_impressao_certificado_sanitario_calvera", {64, 133, Oito, S17cpp}},
    {"ex_impressao_certificado_sanitario_avulso_trusmel", {44, 136, Seis, S17cpp}},
    {"ex_impressao_certificado_sanitario_pelvano", {48, 136, Seis, S17cpp}},
};
// Zero columns keeps the width already on RDprint1, which the constructor starts at 142.
const TPagina kOutroCertificado = {44, 0};

// Writes only the values a row gives, so whatever it leaves out carries over from the constructor
// or from an earlier print of the same dialog.
void Aplica(rdprint::TRDprint& rd, const TPagina& p) {
    if (p.Linhas) rd.TamanhoQteLinhas = p.Linhas;
    if (p.Colunas) rd.TamanhoQteColunas = p.Colunas;
    if (p.LPP) rd.TamanhoQteLPP = *p.LPP;
    if (p.Fonte) rd.FonteTamanhoPadrao = *p.Fonte;
}

// Trimmed because the name is compared whole with the geometry tables, where a stray blank would
// miss its row.
std::string Configuracao(const char* coluna) { return rtl::Trim(rtl::VarToStr(U_KORVA::RetornaConfiguracao(coluna))); }

// Room under the dialog's last row: the SIF row ends at 437 of 470.
constexpr int kMargemInferior = 33;

}  // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(rtl::TComponent* AOwner)
    : TF_Print_Form(AOwner) {
    using namespace vcl;
    SetName("F_Rel_Nota_Avulsa_Certificado_Inspecao");
    SetCaption("Parâmetros de Impressão do Certificado / Guia");
    ClientWidth = 430;
    ClientHeight = 470;
    // Published here so that the layout routines, which are handed this pointer's address, find
    // the dialog.
    F_Rel_Nota_Avulsa_Certificado_Inspecao = this;

    Label1 = Make<TLabel>(this, this, "Label1").Caption("Tipo Documento").Bounds(8, 38, 120, 16);
    rgTipoDocumento = Make<TRadioGroup>(this, this, "rgTipoDocumento").Bounds(8, 54, 414, 40).TabStop(false);
    rgTipoDocumento->Columns = 2;
    rgTipoDocumento->Items.Add("Guia Trânsito");
    rgTipoDocumento->Items.Add("Certificado Sanitário");
    // No type is preselected; B_VisualizaClick refuses to print while the index is -1. Index 0 is
    // the guide and 1 the certificate, in the order the items were added.
    rgTipoDocumento->SetItemIndex(-1);
    auto rotulo = [&](const char* nome, const char* texto, int top) {
        return Make<TLabel>(this, this, nome).Caption(texto).Bounds(8, top + 3, 150, 16).Get();
    };
    auto edit = [&](const char* nome, int left, int top, int width, int ordem) {
        return Make<TEdit>(this, this, nome).Bounds(left, top, width, 21).TabOrder(ordem).Get();
    };
    Label2 = rotulo("Label2", "Série", 102);
    edSerie = edit("edSerie", 160, 102, 60, 0);
    // Only a starting value, like the degrees and copies below: FormShow overwrites them with the
    // company's parameters.
    edSerie->SetText("1");
    Label3 = rotulo("Label3", "Graus", 128);
    edGrau1 = edit("edGrau1", 160, 128, 60, 1);
    edGrau1->SetText("0");
    edGrau2 = edit("edGrau2", 224, 128, 100, 2);
    edGrau2->SetText("GRAUS");
    Label4 = rotulo("Label4", "Vias", 154);
    edVias = Make<TNumEdit>(this, this, "edVias").Bounds(160, 154, 60, 21).TabOrder(3);
    edVias->SetDecimals(0);
    edVias->SetShowSeparator(true);
    edVias->SetAlignment(taRightJustify);
    edVias->SetValue(3);
    Label5 = rotulo("Label5", "Hora Lacre", 180);
    DedureDateTimeEdit3 = Make<TDateTimePicker>(this, this, "DedureDateTimeEdit3").Bounds(160, 180, 80, 21).TabOrder(4);
    DedureDateTimeEdit3->Kind = dtkTime;
    DedureDateTimeEdit3->Format = "HH:mm";
    // Zero shows as 00:00 and stands for no seal time in layouts that test for it, such as the
    // Vantor Bexlun certificate with its "XXXXXX".
    DedureDateTimeEdit3->SetDateTime(0);
    Label6 = rotulo("Label6", "Número Lacre", 206);
    edNumeroLacre = edit("edNumeroLacre", 160, 206, 160, 5);
    Label7 = rotulo("Label7", "Estabelecimento de Origem", 232);
    edtEstabelecimentoOrigem = edit("edtEstabelecimentoOrigem", 160, 232, 262, 6);
    Label8 = rotulo("Label8", "Meio Transporte", 258);
    edMeioTransporte = edit("edMeioTransporte", 160, 258, 262, 7);
    Label9 = rotulo("Label9", "Placa", 284);
    edPlaca = edit("edPlaca", 160, 284, 100, 8);
    for (TEdit* e : {edtEstabelecimentoOrigem, edMeioTransporte, edPlaca}) e->CharCase = ecUpperCase;
    Label10 = rotulo("Label10", "Observações", 310);
    Memo1 = Make<TMemo>(this, this, "Memo1").Bounds(160, 310, 262, 100).TabOrder(9).FontName("Courier New");
    LblSIF = rotulo("LblSIF", "SIF", 416);
    EdtSif = edit("EdtSif", 160, 416, 100, 10);
    EdtSif->SetText("EdtSif");

    Q_Relatorio = Make<db::TQuery>(this, "Q_Relatorio");
    SqlItens(*Q_Relatorio, false);
    Q_Relatorio->ParamByName("NOTA_SAIDA").DataType = db::ftFloat;
    // B_VisualizaClick takes only the text of this query and runs it through Q_Relatorio, so the
    // layouts keep reading one and the same query object.
    Q_RelatorioTelvan = Make<db::TQuery>(this, "Q_RelatorioTelvan");
    SqlItens(*Q_RelatorioTelvan, true);
    Q_Verifica_Imprime_Dados = Make<db::TQuery>(this, "Q_Verifica_Imprime_Dados");
    Sql(*Q_Verifica_Imprime_Dados, {"/* Verifica se a empresa imprimi ou não determinados dados no Certificado*/",
                                    "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA ",
                                    "FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    Q_Parametro_Impressao = Make<db::TQuery>(this, "Q_Parametro_Impressao");
    Sql(*Q_Parametro_Impressao, {"SELECT /*PRG 6005*/", "       NVL(SERIE_CERTIFICADO, 1) SERIE,",
                                 "       NVL(GRAUS_CERTIFICADO, 0) GRAUS,", "       NVL(VIAS_CERTIFICADO, 3) VIAS,",
                                 "       INFORMAR_NUMERO_SIF", "  FROM KORVA_VEN.PARAMETROS",
                                 " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA", " "});
    Q_Parametro_Impressao->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;

    RDprint1 = Make<rdprint::TRDprint>(this, "RDprint1");
    // Starting page for layouts whose geometry row leaves values out; AplicaGeometria overrides it
    // for each print.
    RDprint1->TamanhoQteLinhas = 44;
    RDprint1->TamanhoQteColunas = 142;
    RDprint1->TamanhoQteLPP = Seis;
    RDprint1->FonteTamanhoPadrao = S17cpp;
    RDprint1->OpcoesPreview.Preview = false;
    RDprint1->OpcoesPreview.Titulo = "Rdprint Preview";
    RDprint1->UsaGerenciadorImpr = true;
    RDprint1->Impressora = rdprint::Epson;
    RDprint1->PortaComunicacao = "LPT1";
    RDprint1->Copias = 1;
    RDprint1->Acentuacao = rdprint::SemAcento;
    RDprint1->TitulodoRelatorio = "Gerado por RDprint";

    OnShow = rtl::Bind(this, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow);
    B_Visualiza->OnClick = rtl::Bind(this, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick);
    // Both buttons share one handler, which tells preview from print by its Sender.
    B_Imprime->OnClick = rtl::Bind(this, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick);
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() {
    // Clears the pointer only while it still names this form; if another dialog has been created
    // since, its pointer must survive.
    if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this) F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
}

// Must run before FormShow and B_VisualizaClick, which read the company and the sequential key
// stored here. The left join still returns an invoice whose company row is missing; its city then
// reads " - ", as Oracle joins nulls as empty text.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::DefineNota(double SequencialNotaSaida) {
    db::TQuery q;
    Sql(q, {"SELECT NOTA.NOTA_SAIDA, NOTA.CODIGO_EMPRESA, EMPRESA.RAZAO_SOCIAL NOME_EMPRESA,",
            "       EMPRESA.CIDADE||' - '||EMPRESA.UF CIDADE",
            "  FROM KORVA_MAT.NOTA_SAIDA NOTA",
            "  LEFT JOIN KORVA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA",
            " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"});
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(SequencialNotaSaida);
    q.Open();
    sequencialNotaSaida_ = SequencialNotaSaida;
    notaSaida_ = q.FieldByName("NOTA_SAIDA").AsFloat();
    codigoEmpresa_ = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    nomeEmpresa_ = q.FieldByName("NOME_EMPRESA").AsString();
    cidadeEmpresa_ = q.FieldByName("CIDADE").AsString();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(rtl::TObject* Sender) {
    TF_Print_Form::FormShow(Sender);
    // Closed first so that the query runs again with the company bound below, even if the form is
    // shown a second time.
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa_);
    Q_Verifica_Imprime_Dados->Open();

    Q_Parametro_Impressao->Close();
    Q_Parametro_Impressao->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa_);
    Q_Parametro_Impressao->Open();
    // The query's NVLs turn null parameters into series 1, 0 degrees and 3 copies.
    edSerie->SetText(Q_Parametro_Impressao->FieldByName("SERIE").AsString());
    edGrau1->SetText(Q_Parametro_Impressao->FieldByName("GRAUS").AsString());
    edVias->SetText(Q_Parametro_Impressao->FieldByName("VIAS").AsString());

    if (Q_Parametro_Impressao->FieldByName("INFORMAR_NUMERO_SIF").AsFloat() == 1) {
        EdtSif->SetVisible(true);
        LblSIF->SetVisible(true);
        db::TQuery q;
        Sql(q, {" SELECT SIF ", "   FROM KORVA_FIS.EMPRESA ", "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "});
        // The invoice's plant, whatever company the session is on: its SIF
        // is the one the inspector compares with the load.
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa_);
        q.Open();
        if (!q.IsEmpty() && !q.FieldByName("SIF").IsNull())
            EdtSif->SetText(q.FieldByName("SIF").AsString());
        else
            EdtSif->SetText("");
    } else {
        // Emptied even though it gets hidden: the constructor leaves the text "EdtSif" in it, and
        // a layout reading the field would receive that word.
        EdtSif->SetText("");
        EdtSif->SetVisible(false);
        LblSIF->SetVisible(false);
    }
    // The dialog ends as far under its last row shown as under the SIF's,
    // with no empty row where the SIF's was.
    const vcl::TControl* ultima = EdtSif->Visible() ? static_cast<vcl::TControl*>(EdtSif) : Memo1;
    // With the SIF row, 416 + 21 + 33 gives 470, the designed height; without it the memo is last,
    // and 310 + 100 + 33 gives 443.
    ClientHeight = ultima->Top + ultima->Height + kMargemInferior;
    Q_Parametro_Impressao->Close();
}

// Checks the input, loads the items and sets the page before opening the printer, so a missing
// type or an empty invoice leaves no report open. After Abrir the report ends either in Fechar or,
// on an exception, in Descarta.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(rtl::TObject* Sender) {
    if (rgTipoDocumento->ItemIndex() == -1) {
        vcl::MessageDlg("Informe o tipo de Documento para imprimir!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    // The Ravost guide's item query serves every print of the dialog from
    // here on, certificates too.
    if (NomeDoLayout(true) == kGuiaRavost)
        Q_Relatorio->SQL().SetText(Q_RelatorioTelvan->SQL().Text());
    // A query must be closed before its parameter changes, and reopening also puts the layouts
    // back on the first row for a second print.
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName("NOTA_SAIDA").SetAsFloat(sequencialNotaSaida_);
    Q_Relatorio->Open();
    if (Q_Relatorio->IsEmpty()) {
        vcl::MessageDlg(kSemProdutos, vcl::mtError, {vcl::mbOK});
        // Raises the silent abort exception: the user has already seen the message, and a plain
        // return would look like success to a caller without windows.
        rtl::Abort();
    }
    // A layout may still change this in its own preparation step, as the Corvane certificate does
    // when it turns the preview on.
    RDprint1->OpcoesPreview.Preview = Sender == B_Visualiza;
    const bool guia = rgTipoDocumento->ItemIndex() == 0;
    if (guia) {
        RDprint1->TamanhoQteLinhas = 44;
        RDprint1->TamanhoQteColunas = 136;
    }
    AplicaGeometria(guia, NomeDoLayout(guia));
    RDprint1->Abrir();
    try {
        if (guia)
            ImprimeGuiaTransito();
        else
            ImprimeCertificadoSanitario();
    } catch (...) {
        // A layout that failed half-way prints nothing.
        RDprint1->Descarta();
        // Rethrown so that the caller learns of the failure once the report is dropped.
        throw;
    }
    RDprint1->Fechar();
}

// Takes the first row whose name matches exactly and falls back to the general page of the
// document type. Runs before Abrir, so an abort by the edibility check leaves nothing open.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::AplicaGeometria(bool guia, const std::string& nome) {
    // The two tables differ in length, so both are viewed as spans; binding the temporary span to
    // a const reference keeps it alive until the function ends.
    const auto& tabela = guia ? std::span<const TGeometria>(kGuias) : std::span<const TGeometria>(kCertificados);
    for (const TGeometria& g : tabela) {
        if (nome != g.Nome) continue;
        if (g.Verifica) layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        // For the avulso trusmel guide a nonzero answer gives 63 lines of 140 columns at eight
        // lines per inch, and zero gives 44 of 136 at six.
        Aplica(*RDprint1, g.Comestivel && layout_comestivel != 0 ? *g.Comestivel : g.Pagina);
        return;
    }
    Aplica(*RDprint1, guia ? kOutraGuia : kOutroCertificado);
}

// Asked for the query choice, the geometry and the routine, so within one print it has to give the
// same answer each time.
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::NomeDoLayout(bool guia) const {
    const std::string& chamada = guia ? LayoutGuia : LayoutCertificado;
    return !chamada.empty() ? rtl::Trim(chamada)
                            : Configuracao(guia ? "imprime_guia_transito" : "imprime_certificado_inspecao");
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeGuiaTransito() {
    ImprimeLayout(true, "Não foi possível executar a impressão da(s) guia(s) de transito!");
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeCertificadoSanitario() {
    ImprimeLayout(false, "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
}

// Turns only ErroCarregandoDll into the given message; any other exception goes on to
// B_VisualizaClick, which discards the report.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeLayout(bool guia, const char* mensagem) {
    try {
        auto rotina =
            U_Impressao::LocalizaRotina<U_Rel_Nota_Avulsa_Certificado_Inspecao::TRotinaLayout>(NomeDoLayout(guia));
        rotina(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
    } catch (const ErroCarregandoDll&) {
        vcl::MessageDlg(mensagem, vcl::mtError, {vcl::mbOK});
    }
}

// Compares the current row's consignee and destination with the initial values, which must be set
// beforehand. The result is true only if both differ: another destination for the same consignee
// gives false. It is fixed on the first call; later calls refresh just the two final values until
// ChecouDiversos is reset.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos() {
    Consignatario_Fim = Q_Relatorio->FieldByName("CONSIGNATARIO").AsString();
    Destino_Fim = Q_Relatorio->FieldByName("DESTINO").AsString();
    if (ChecouDiversos) return;
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
    ChecouDiversos = true;
}

// Replaces each carriage return and line feed with one blank, so the length stays the same:
// "A\r\nB" becomes A, two blanks, B. It works on code points, so an accented letter counts as one
// character.
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(std::string Line) const {
    std::u32string s = rtl::ToU32(Line);
    const size_t n = std::min(s.size(), size_t(rtl::Length(rtl::Trim(Line))));
    for (size_t i = 0; i < n; ++i)
        if (s[i] == U'\r' || s[i] == U'\n') s[i] = U' ';
    return rtl::FromU32(s);
}

int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    return U_Rel_Nota_Avulsa_Certificado_Inspecao::ConsultaComestivel(
        *this, "SELECT /*PRG#8939*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
}

namespace U_Rel_Nota_Avulsa_Certificado_Inspecao {

// marca is the whole SELECT line and must yield a column named COMESTIVEL; the FROM and WHERE are
// added here. A null flag counts as 0, which AplicaGeometria takes as inedible.
int ConsultaComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const char* marca) {
    db::TQuery q;
    // Bound by the invoice's company too: by its number alone another
    // company's invoice of the same number would decide.
    Sql(q, {marca, "  FROM KORVA_MAT.NOTA_SAIDA NOTA ", "     , KORVA_MAT.ITEM_NOTA_SERVICO ITEM ",
            "     , KORVA_VEN.PRODUTO PROD", " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
            "   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO ",
            "   AND NOTA.NOTA_SAIDA            = :NOTA_SAIDA",
            "   AND NOTA.CODIGO_EMPRESA        = :CODIGO_EMPRESA"});
    q.ParamByName("NOTA_SAIDA").SetAsFloat(f.NotaSaida());
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(f.CodigoEmpresa());
    q.Open();
    // The inner join drops items without a product record, so an invoice made up only of those
    // ends here with the message and an abort.
    if (q.IsEmpty()) {
        vcl::MessageDlg(kSemProdutos, vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    return int(q.FieldByName("COMESTIVEL").AsInteger());
}

// 1234.5 becomes nine characters, with three decimals and a thousands separator, aligned in a
// field of 15; a change of width shifts the printed columns.
std::string FormataPeso(double v) { return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.000", v), 15); }
// 1234.5 becomes eight characters, with two decimals, in a field of 10.
std::string FormataQuantidade(double v) { return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.00", v), 10); }

// DefineNota comes before ShowModal because showing the form fires FormShow, which needs the
// company. The guard frees the form on every way out, exceptions included.
void Imprime(double SequencialNotaSaida) {
    auto* f = vcl::CreateForm<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(vcl::Application,
                                                                        F_Rel_Nota_Avulsa_Certificado_Inspecao);
    rtl::TFreeOnExit<TF_Rel_Nota_Avulsa_Certificado_Inspecao> libera(f);
    f->DefineNota(SequencialNotaSaida);
    f->ShowModal();
}

// Tipo is the radio group's index, 0 for the guide and 1 for the certificate, and also picks which
// layout name is set. An empty Layout falls back to the configured one.
void ImprimeComLayout(double SequencialNotaSaida, int Tipo, const std::string& Layout, bool Janelas) {
    auto* f = vcl::CreateForm<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(vcl::Application,
                                                                        F_Rel_Nota_Avulsa_Certificado_Inspecao);
    rtl::TFreeOnExit<TF_Rel_Nota_Avulsa_Certificado_Inspecao> libera(f);
    f->DefineNota(SequencialNotaSaida);
    (Tipo == 0 ? f->LayoutGuia : f->LayoutCertificado) = Layout;
    f->rgTipoDocumento->SetItemIndex(Tipo);
    if (Janelas) {
        // The type and layout are already filled in, but printing still waits for the user's
        // click.
        f->ShowModal();
    } else {
        // ShowModal is skipped on this path, so FormShow is called by hand to load the company's
        // defaults the layouts read.
        f->FormShow(f);
        // Without windows nobody sees the buttons the print right turned
        // off: the call is refused as the buttons would refuse it.
        if (!f->B_Visualiza->Enabled())
            throw rtl::Exception("O usuário não tem permissão para imprimir este documento.");
        // Passing B_Visualiza as the sender makes this path ask for a preview, not a direct print.
        f->B_VisualizaClick(f->B_Visualiza);
    }
}

}  // namespace U_Rel_Nota_Avulsa_Certificado_Inspecao
