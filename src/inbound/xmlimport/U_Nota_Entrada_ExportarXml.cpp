/*
 * Lists the received documents of a company and entry period that have stored XML, and writes the
 * ticked ones to files under the company's base folder. The company query drives the path label
 * and the tax number used in folder names, so its current row has to follow the combo. Any change
 * of company or date reopens the list, which also clears the ticks, since the query selects CHECK
 * as 0. Ticks live in the dataset's cached updates: the grid and the selection buttons set them,
 * and the export reads them and then clears them.
 */
#include "inbound/xmlimport/U_Nota_Entrada_ExportarXml.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "foundation/U_KORVA.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Selecao.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml = nullptr;

namespace {

// The headers of a company and entry period whose received XML is stored,
// with the workspace list's texts and the XML itself.
const char* const kSqlLista[] = {
    "SELECT 0 \"CHECK\", N.*,",
    "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO,",
    "       NVL(MD.DESCRICAO, MDC.DESCRICAO) DESCRICAO_MODELO_DOCUMENTO,",
    "       SUBSTR(DECODE(NF.EMITENTE, 0, KORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF'),",
    "                     KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE')), 1, 255) DESC_SITUACAO,",
    "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 255) DESC_FORMA_EMISSAO,",
    "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,",
    "       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,",
    "       F.CGC CGC_FORNECEDOR,",
    "       DECODE(NF.ID_NOTA_FISCAL, NULL, NULL,",
    "              NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS')) CRIACAO,",
    "       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,",
    "       DECODE(HM.EVENTO, NULL, NULL, 'CO', 'Sim/Confirmado', '1', 'Sim/Confirmado', 'Sim') MDE,",
    "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
    "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação', '3', 'Desconhecimento',",
    "              'DO', 'Desconhecimento', '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
    "              'X', 'Desacordo') ULTIMO_EVENTO,",
    "       TP.VALOR VALOR_TITULO,",
    "       XML.ARQUIVO_XML DOWNLOAD,",
    "       XML.CHAVE",
    "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CA,",
    "       KORVA_FIS.MODELO_DOCUMENTO_EFD MD, KORVA_FIS.MODELO_DOCUMENTO_EFD MDC, KORVA_NFE.NOTA_FISCAL NF,",
    "       KORVA_FIN.TITULO_PAGAR TP, KORVA_FIS.MDE_XMLNFE XML,",
    "       (SELECT H.CHAVE_ACESSO, H.EVENTO FROM KORVA_NFE.HISTORICO_MANIFESTO H",
    "         WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)",
    "                                             FROM KORVA_NFE.HISTORICO_MANIFESTO H2",
    "                                            WHERE H2.CHAVE_ACESSO = H.CHAVE_ACESSO)) HM",
    " WHERE F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR",
    "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE",
    "   AND CA.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
    "   AND MD.ID_MODELO_DOCUMENTO_EFD(+) = N.ID_MODELO_DOCUMENTO_EFD",
    "   AND MDC.ID_MODELO_DOCUMENTO_EFD(+) = CA.ID_MODELO_DOCUMENTO_EFD",
    "   AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL",
    "   AND TP.SEQUENCIAL_TITULO_PAGAR(+) = N.SEQUENCIAL_TITULO_PAGAR",
    "   AND HM.CHAVE_ACESSO(+) = XML.CHAVE",
    "   AND XML.CHAVE = N.CHAVE_ACESSO_NFE",
    "   AND N.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, N.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP)",
    "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')",
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.DEVOLUCAO_CLIENTE DC",
    "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
    "   AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
};

// The caption doubles as the hint, and the size is fixed at 110 by 22, so a long caption has to
// fit that width.
vcl::TSpeedButton* Botao(rtl::TComponent* owner, vcl::TWinControl* parent, const char* nome, const char* texto,
                         int left, int top) {
    return Make<vcl::TSpeedButton>(owner, parent, nome).Caption(texto).Hint(texto).Bounds(left, top, 110, 22);
}

void Informa(const std::string& texto) {
    vcl::Application->MessageBox(texto, "Informação", vcl::MB_ICONINFORMATION);
}

// The folder of a header's XML: the base folder, the company's tax number
// (its digits only) and the entry month, joined by the platform.
std::string PastaDoMes(const std::string& base, const std::string& cgc, rtl::TDateTime entrada) {
    // Keeps a month per folder: a base of "/xml", a tax number whose digits are 123 and an entry
    // in March give "/xml/123/" followed by the four-digit year and "-03". The month has two
    // digits, so folder names sort by time.
    return rtl::IncludeTrailingPathDelimiter(base) + U_Nota_Entrada_Novo::SoNumeros(cgc) + rtl::PathDelim +
           rtl::FormatDateTime("yyyy", entrada) + "-" + rtl::FormatDateTime("mm", entrada);
}

}  // namespace

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Entrada_ExportarXml");
    SetCaption("Exportar XML");
    Width = 1100;
    Height = 600;
    Position = poScreenCenter;
    B_Novo->SetVisible(false);
    // The inherited save button becomes the export button; nothing on this form is saved to the
    // database.
    B_Grava->SetCaption("&Exportar");
    B_Grava->Hint = "Exportar XML para a Caminho configurado nos Parâmetros Fiscais";

    // The outer join keeps companies that have no parameter row, with an empty base path. Codes
    // are padded to at least two digits without cutting longer ones: 7 shows as "(07)" and 123 as
    // "(123)". The added row with code 0 stands for all companies and has neither path nor tax
    // number.
    Q_Empresa = inbound_detail::ConsultaForm(this, "Q_Empresa", {
        "SELECT E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, GREATEST(LENGTH(E.CODIGO_EMPRESA), 2), '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "       P.CAMINHO_BASE, E.CGC",
        "  FROM KORVA_FIS.EMPRESA E, KORVA_FIS.PARAMETRO_LIVROS P",
        " WHERE P.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA",
        "   AND KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA)=1",
        "UNION",
        "SELECT 0, '<Todas>', NULL, NULL FROM DUAL",
        " ORDER BY 2"});
    DSEmpresa = Make<db::TDataSource>(this, "DSEmpresa");
    DSEmpresa->SetDataSet(Q_Empresa);
    // Headers are joined to the stored XML by access key, so a document without XML does not
    // appear. A company parameter of 0 compares the column with itself and lets through every
    // company the user is permitted to see.
    Q_Nota_Entrada = inbound_detail::ConsultaForm(this, "Q_Nota_Entrada", kSqlLista);
    // The tick is the user's and is never written back.
    Q_Nota_Entrada->SetCachedUpdates(true);
    Upd_Nota_Entrada = Make<db::TUpdateSQL>(this, "Upd_Nota_Entrada");
    DS_Nota_Entrada = Make<db::TDataSource>(this, "DS_Nota_Entrada");
    DS_Nota_Entrada->SetDataSet(Q_Nota_Entrada);

    pnlFiltro = Make<TPanel>(this, this, "pnlFiltro").Align(alTop).Height(76).Set(&TPanel::BevelOuter, bvNone);
    Make<TLabel>(this, pnlFiltro, "lbEmpresa").Caption("Empresa").Pos(8, 4);
    Combo_Empresa = inbound_detail::ComboEmpresa(this, pnlFiltro, DSEmpresa);
    lbCaminho = Make<TLabel>(this, pnlFiltro, "lbCaminho").Caption("").Pos(8, 48);
    lbPeriodoEntrada = Make<TLabel>(this, pnlFiltro, "lbPeriodoEntrada").Caption("Período Entrada").Pos(346, 4);
    DataInicialEd = Make<TcxDateEdit>(this, pnlFiltro, "DataInicialEd").Bounds(346, 20, 100, 21).TabStop(true);
    DataFinalEd = Make<TcxDateEdit>(this, pnlFiltro, "DataFinalEd").Bounds(450, 20, 100, 21).TabStop(true);
    b_SelecionarTodos = Botao(this, pnlFiltro, "b_SelecionarTodos", "Selecionar Todos", 560, 2);
    b_DesmarcarTodos = Botao(this, pnlFiltro, "b_DesmarcarTodos", "Desmarcar Todos", 560, 26);
    b_InverterSelecao = Botao(this, pnlFiltro, "b_InverterSelecao", "Inverter Seleção", 674, 2);
    // Running left position of the legend labels. Each label moves it by 12 plus 7 per character,
    // so "Abertas", with 7 letters, starts at 346 and puts the next one at 407.
    int esquerda = 346;
    auto legenda = [&](const char* nome, const char* texto) {
        auto* l = Make<TLabel>(this, pnlFiltro, nome).Caption(texto).Pos(esquerda, 52).Get();
        // Detached from the parent's font so that a label can have its own colour; the cell
        // drawing reads these colours back.
        l->ParentFont = false;
        esquerda += 12 + 7 * rtl::Length(texto);
        return l;
    };
    lbLegendaAbertas = legenda("lbLegendaAbertas", "Abertas");
    lbLegendaAdvertencias = legenda("lbLegendaAdvertencias", "Advertências");
    lbLegendaDivergentes = legenda("lbLegendaDivergentes", "Divergentes");
    lbLegendaCanceladas = legenda("lbLegendaCanceladas", "Canceladas");
    lbLegendaDenegadas = legenda("lbLegendaDenegadas", "Denegadas");
    lbLegendaFechadas = legenda("lbLegendaFechadas", "Fechadas");

    grd_NotasEntrada = Make<TcxGrid>(this, this, "grd_NotasEntrada").Align(alClient);
    view_NotasEntrada = Make<TcxGridDBTableView>(this, grd_NotasEntrada, "view_NotasEntrada");
    view_NotasEntrada->DataController.SetDataSource(DS_Nota_Entrada);
    view_NotasEntrada->OptionsView.GroupByBox = false;
    view_NotasEntrada->OptionsData.Inserting = false;
    view_NotasEntrada->OptionsData.Deleting = false;
    {
        auto* c = Make<TcxGridDBColumn>(this, view_NotasEntrada, "view_NotasEntradaCheck")
                      .Set(&TcxGridColumn::Caption, std::string("Check"))
                      .Set(&TcxGridColumn::Width, 40)
                      .Get();
        c->DataBinding.FieldName = "CHECK";
        auto& marca = c->SetPropertiesClass<TcxCheckBoxProperties>();
        marca.ValueChecked = 1;
        marca.ValueUnchecked = 0;
        marca.DisplayChecked = "1";
        marca.DisplayUnchecked = "0";
        // Posts a tick as soon as it is clicked. The export reads CHECK from the dataset, so a
        // tick still waiting in the cell editor would be missed.
        marca.ImmediatePost = true;
        // Kept because the selection count needs this column's index in the view.
        view_NotasEntradaCheck = c;
    }
    for (const inbound_detail::ColunaLista& c : inbound_detail::kColunasLista) {
        if (std::string(c.Campo) == "MULTICTE") continue;  // not a column of this list
        auto* col = Make<TcxGridDBColumn>(this, view_NotasEntrada, std::string("view_NotasEntrada") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::Width, c.Largura)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        // The tick is the one editable column; the data columns are read-only.
        col->Options.Editing = false;
        // A column without a title is still created, but hidden, so its field remains bound to the
        // view.
        col->Visible = *c.Titulo != '\0';
    }
    lvl_NotasEntrada = Make<TcxGridLevel>(this, grd_NotasEntrada, "lvl_NotasEntrada");
    lvl_NotasEntrada->SetGridView(view_NotasEntrada);

    OnShow = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::FormShow);
    B_Grava->OnClick = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::B_GravaClick);
    Combo_Empresa->OnCloseUp = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp);
    // Runs whenever the company query changes row, whether through the combo or through the Locate
    // in AtualizaDados().
    Q_Empresa->AfterScroll = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll);
    DataInicialEd->Properties.OnCloseUp = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::DataInicialEdPropertiesCloseUp);
    DataInicialEd->Properties.OnEditValueChanged =
        rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::DataInicialEdPropertiesEditValueChanged);
    DataFinalEd->Properties.OnCloseUp = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::DataFinalEdPropertiesCloseUp);
    DataFinalEd->Properties.OnEditValueChanged =
        rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::DataFinalEdPropertiesEditValueChanged);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::b_InverterSelecaoClick);
    view_NotasEntrada->OnCustomDrawCell = rtl::Bind(this, &TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell);
}

void TF_Nota_Entrada_ExportarXml::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Runs after the inherited handler, once the toolbar is set up. No rows are loaded here; the
    // list is opened by AtualizaDados() or by the company combo.
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
}

// ---- the list ------------------------------------------------------------------------------------

void TF_Nota_Entrada_ExportarXml::AbreLista(double empresa) {
    db::TQuery& q = *Q_Nota_Entrada;
    // Closed first so that the new parameters take effect on opening. The rows are read afresh,
    // and ticks made before are gone.
    q.Close();
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    // int() cuts the time of day from the date value, so 45000.75 becomes 45000 and the period is
    // given in whole days.
    q.ParamByName("DATA_INICIAL").SetAsDate(int(DataInicialEd->Date()));
    q.ParamByName("DATA_FINAL").SetAsDate(int(DataFinalEd->Date()));
    q.Open();
}

void TF_Nota_Entrada_ExportarXml::AtualizaDados() {
    // Starts from the company selected in Origem when there is one and its query is open;
    // otherwise from 0, the row for all companies.
    const rtl::Variant empresa = Origem && Origem->Q_Empresa->Active()
                                     ? Origem->Q_Empresa->FieldByName("CODIGO_EMPRESA").Value()
                                     : rtl::Variant(0);
    Q_Empresa->Close();
    Q_Empresa->Open();
    // The result is not tested: if the company is not in the list, the query stays on the row it
    // has. The combo, the path and the list below are all taken from that current row, so they
    // agree with each other either way.
    Q_Empresa->Locate("CODIGO_EMPRESA", empresa);
    Combo_Empresa->SetKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA").Value());
    lbCaminho->SetCaption(Q_Empresa->FieldByName("CAMINHO_BASE").AsString());
    AbreLista(Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
}

void TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp(rtl::TObject*) {
    const rtl::Variant v = Combo_Empresa->KeyValue();
    // Moves the company query along with the combo, because the export takes the base path and the
    // tax number from its current row.
    if (!v.IsNullOrEmpty()) Q_Empresa->Locate("CODIGO_EMPRESA", v);
    // A blank combo counts as company 0, which lists all permitted companies.
    AbreLista(v.IsNullOrEmpty() ? 0 : v.AsFloat());
}

void TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll(db::TDataSet& DataSet) {
    lbCaminho->SetCaption(DataSet.FieldByName("CAMINHO_BASE").AsString());
}

// The four date handlers share one reload, whether the date was picked from the calendar or typed.
void TF_Nota_Entrada_ExportarXml::DataInicialEdPropertiesCloseUp(rtl::TObject*) { AtualizaDados(); }
void TF_Nota_Entrada_ExportarXml::DataInicialEdPropertiesEditValueChanged(rtl::TObject*) { AtualizaDados(); }
void TF_Nota_Entrada_ExportarXml::DataFinalEdPropertiesCloseUp(rtl::TObject*) { AtualizaDados(); }
void TF_Nota_Entrada_ExportarXml::DataFinalEdPropertiesEditValueChanged(rtl::TObject*) { AtualizaDados(); }

void TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell(vcl::TcxCustomGridTableView* Sender,
                                                                  vcl::TCanvas* ACanvas,
                                                                  vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    // Pairs each situation code with the font colour of its legend label. The colours are read at
    // drawing time, so recolouring a label recolours the matching rows, and a new situation needs
    // both a label and an entry here.
    inbound_detail::PintaSituacao(Sender, ACanvas, AViewInfo,
                                  {{"D", lbLegendaDivergentes->Font.Color}, {"A", lbLegendaAbertas->Font.Color},
                                   {"F", lbLegendaFechadas->Font.Color}, {"V", lbLegendaAdvertencias->Font.Color},
                                   {"C", lbLegendaCanceladas->Font.Color}, {"R", lbLegendaDenegadas->Font.Color}});
}

// ---- selection -----------------------------------------------------------------------------------

void TF_Nota_Entrada_ExportarXml::MarcaTodas(int valor) {
    // The callback receives the row's present tick and returns the new one; here the old state is
    // ignored and each row gets the same value.
    inbound_detail::MarcaCadaLinha(*Q_Nota_Entrada, [valor](bool) { return valor; }, "CHECK");
}

void TF_Nota_Entrada_ExportarXml::InverteSelecao() {
    // Depends on the old state: a ticked row gets 0 and an unticked one gets 1.
    inbound_detail::MarcaCadaLinha(*Q_Nota_Entrada, [](bool marcado) { return marcado ? 0 : 1; }, "CHECK");
}

void TF_Nota_Entrada_ExportarXml::b_SelecionarTodosClick(rtl::TObject*) { MarcaTodas(1); }
void TF_Nota_Entrada_ExportarXml::b_DesmarcarTodosClick(rtl::TObject*) { MarcaTodas(0); }
void TF_Nota_Entrada_ExportarXml::b_InverterSelecaoClick(rtl::TObject*) { InverteSelecao(); }

int TF_Nota_Entrada_ExportarXml::ContaSelecionadas() {
    // Counts through the grid view rather than the dataset, so the query's cursor is not moved.
    // The index is asked for at the time of the call because a column's position in the view can
    // change.
    return inbound_detail::ContaMarcadas(*view_NotasEntrada, view_NotasEntradaCheck->Index(), nullptr);
}

// ---- the export ------------------------------------------------------------------------------------

void TF_Nota_Entrada_ExportarXml::B_GravaClick(rtl::TObject*) {
    // The checks run from cheapest to last: a selection, a base path, then the user's consent.
    // Nothing is touched until all three have passed.
    if (ContaSelecionadas() == 0) {
        Informa("Não há notas fiscais selecionadas.");
        return;
    }
    const std::string base = Q_Empresa->Active() ? Q_Empresa->FieldByName("CAMINHO_BASE").AsString() : std::string();
    // The row for all companies has no base path, so an export with it selected ends here. Past
    // this point a single company is chosen, and one tax number serves the whole run.
    if (rtl::Trim(base).empty()) {
        Informa("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.");
        return;
    }
    if (vcl::MessageDlg("Deseja exportar o arquivo XML das Notas selecionadas?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    const std::string cgc = Q_Empresa->FieldByName("CGC").AsString();
    db::TQuery& q = *Q_Nota_Entrada;
    // Remembered because the loop below walks the dataset to its end; the user should come back to
    // the same row.
    const int linha = q.RecNo();
    {
        // The grid shows its rows again before the message is read over it.
        q.DisableControls();
        // Restores the grid from its destructor, so the controls are enabled again even if writing
        // a file throws. The row is put back while the controls are still disabled, which spares
        // the grid a visible jump; a closed query or a row number of 0 or less is left alone.
        struct Restaura {
            db::TQuery& q;
            int linha;
            ~Restaura() {
                if (q.Active() && linha > 0) q.SetRecNo(linha);
                q.EnableControls();
            }
        } restaura{q, linha};
        // Walks the whole list, not just the ticked rows, since the ticks are also cleared on the
        // way.
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string chave = q.FieldByName("CHAVE").AsString();
            // Only an access key names a file.
            if (q.FieldByName("CHECK").AsInteger() == 1 && edoc::ChaveDeAcesso(chave)) {
                // The month comes from the document's own entry date, so one export over a longer
                // period can fill several folders.
                const std::string pasta = PastaDoMes(base, cgc, q.FieldByName("DATA_ENTRADA").AsDateTime());
                const std::string arquivo = rtl::IncludeTrailingPathDelimiter(pasta) + "NF" + chave + ".xml";
                // Creates the missing levels of the path as well, so a company's first export
                // needs no folder prepared by hand.
                rtl::ForceDirectories(pasta);
                // A file that already exists is kept as it is. Exporting the same document again
                // does not refresh it; the old file has to be removed first.
                if (!rtl::FileExists(arquivo)) rtl::WriteFileText(arquivo, q.FieldByName("DOWNLOAD").AsString());
            }
            // Clears the tick on every row passed, including a ticked one skipped because its key
            // is not an access key. The list ends with nothing selected, and a second export needs
            // a new selection. The change stays in the cached updates.
            q.Edit();
            q.FieldByName("CHECK").SetAsInteger(0);
            q.Post();
        }
    }
    // Names the base folder alone; the files are in the tax number and month folders below it.
    Informa("Arquivos exportados com sucesso no caminho \"" + base + "\"!");
}
