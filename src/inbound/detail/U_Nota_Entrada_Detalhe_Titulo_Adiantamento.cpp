/*
 * Lists a supplier group's advance titles and links the selected ones to an inbound note. Abre
 * comes first: it keeps the supplier key, company and note, and opens the query with the first
 * two. The button then walks the query, writes the note's key into each selected title, and
 * reopens both this list and the note form's payable titles from the kept values. The SQL text
 * comes from the note form, so the field names used here have to agree with it.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"
#include "vcl/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(rtl::TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento;
    SetName("F_Nota_Entrada_Detalhe_Titulo_Adiantamento");
    SetCaption("Titulo Adiantamento");
    Width = 900;
    Height = 400;
    ClearOnFree(F_Nota_Entrada_Detalhe_Titulo_Adiantamento);
    Q_Titulo_Adiantamento = Make<db::TQuery>(this, "Q_Titulo_Adiantamento");
    Q_Titulo_Adiantamento->SetDatabaseName("Data_Base");
    Q_Titulo_Adiantamento->SQL().SetText(TF_Nota_Entrada_Detalhe_Novo::SqlTitulosAdiantamento());
    // Hooked before any opening, so the amount formats are applied again each time Abre reopens
    // the query.
    Q_Titulo_Adiantamento->AfterOpen = rtl::Bind(this, &Self::Q_Titulo_AdiantamentoAfterOpen);
    DS_Titulo_Adiantamento = Make<db::TDataSource>(this, "DS_Titulo_Adiantamento");
    DS_Titulo_Adiantamento->SetDataSet(Q_Titulo_Adiantamento);
    SpeedButton1 = Make<TSpeedButton>(this, ToolBar1, "SpeedButton1")
                       .Caption("&Adiciona no Vencimento")
                       .Size(150, 26)
                       .Hint("Adiciona no Vencimento");
    foundation_detail::ToolButtonLook(SpeedButton1);
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_Titulo_Adiantamento);
    // The grid only serves to choose rows; the titles are changed by the UPDATE in
    // SpeedButton1Click.
    DBGrid1->ReadOnly = true;
    // Multiple selection is added to the options already set, and SpeedButton1Click depends on the
    // SelectedRows it fills.
    DBGrid1->SetOptions(DBGrid1->Options() + TDBGridOptions{dgMultiSelect});
    // "Origem" has to stay fifth, because its width is set afterwards through index 4. The "OC"
    // column may move freely, since FormShow finds it by field name.
    inbound_detalhe::Colunas(DBGrid1, {{"Empresa", "CODIGO_EMPRESA", 50},
                                       {"Data Emissão", "DATA_EMISSAO", 80},
                                       {"Número Título", "NUMERO_TITULO", 100},
                                       {"Ordem Compra", "OC", 80},
                                       {"Origem", "DESCRICAO_ORIGEM", 80},
                                       {"Vencimento", "DATA_VENCIMENTO", 80},
                                       {"Valor Título", "VALOR", 90},
                                       {"Valor Aberto", "VALOR_ABERTO", 90},
                                       {"Ressarcimento em Aberto", "RESSARCIMENTO_ABERTO", 110},
                                       {"Data Liquidação", "DATA_BAIXA", 90},
                                       {"Fornecedor", "CODIGO_FORNECEDOR", 70},
                                       {"Razão Social", "RAZAO_SOCIAL_FORNECEDOR", 200}});
    // The origin's longest name shows whole.
    DBGrid1->Columns[4]->Width = vcl::GridBestFitWidth(DBGrid1, "Origem", {"Adiantamento", "Contratos", "Materiais"});
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    SpeedButton1->OnClick = rtl::Bind(this, &Self::SpeedButton1Click);
    OnShow = rtl::Bind(this, &Self::FormShow);
}

// The note is no parameter of this query; it is kept for the UPDATE and for refreshing the note
// form. Keeping all three values lets the list be reopened after linking without asking the caller
// again.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Abre(const std::string& CgcFornecedor,
                                                       const rtl::Variant& CodigoEmpresa, const rtl::Variant& Nota) {
    cgc_ = CgcFornecedor;
    empresa_ = CodigoEmpresa;
    nota_ = Nota;
    // Closed first, so that the following Open runs the query with the new parameters.
    Q_Titulo_Adiantamento->Close();
    Q_Titulo_Adiantamento->ParamByName("CHAVE_GRUPO").SetAsString(cgc_);
    Q_Titulo_Adiantamento->ParamByName("CODIGO_EMPRESA").SetValue(empresa_);
    Q_Titulo_Adiantamento->Open();
}

// Abre should have opened the query before the form is shown: with a closed query no order is
// found and the "OC" column is hidden.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // the order column only when some advance came from an order
    bool comOrdem = false;
    db::TQuery& q = *Q_Titulo_Adiantamento;
    // The scan ends at the first title with an order. Trim makes an order of blanks count as none.
    if (q.Active())
        for (q.First(); !q.Eof() && !comOrdem; q.Next()) comOrdem = !rtl::Trim(q.FieldByName("OC").AsString()).empty();
    // The scan has moved the cursor, so the list is put back on its first row.
    if (q.Active()) q.First();
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i)
        if (DBGrid1->Columns[i]->FieldName == "OC") DBGrid1->Columns[i]->Visible = comOrdem;
}

// The format gives a thousands separator and two decimals, so 1234.5 shows as 1,234.50 under a
// locale that uses those marks.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Q_Titulo_AdiantamentoAfterOpen(db::TDataSet&) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
        inbound_detalhe::FormataCampo(Q_Titulo_Adiantamento, c, ",0.00");
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::DBGrid1TitleClick(vcl::TColumn* Column) {
    C_EntryGrid2::OrdenaPorColuna(DBGrid1, Column);
}

// The steps rely on Recusa leaving by an exception: with nothing selected the walk must not start,
// and a refused title must not reach its UPDATE.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(rtl::TObject*) {
    // 1
    if (DBGrid1->SelectedRows.Count() == 0)
        inbound_detalhe::Recusa("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", vcl::mtError, DBGrid1);
    // 2
    db::TQuery& q = *Q_Titulo_Adiantamento;
    // 3: what was linked before a refusal stays linked and shows
    auto reabre = [this] {
        Abre(cgc_, empresa_, nota_);
        // The note form is reached through its global pointer, which is null when that form does
        // not exist.
        if (F_Nota_Entrada_Detalhe_Novo) inbound_detalhe::Reabre(F_Nota_Entrada_Detalhe_Novo->Q_Titulo_Pagar, nota_);
    };
    try {
        // CurrentRowSelected answers for the row the cursor is on, so the walk moves the dataset
        // itself and passes over unselected rows.
        for (q.First(); !q.Eof(); q.Next()) {
            if (!DBGrid1->SelectedRows.CurrentRowSelected()) continue;
            // An empty DATA_BAIXA means refusal for any origin but "Contratos": an unsettled title
            // from "Materiais" stops the walk, an unsettled contract title goes on to be linked.
            if (q.FieldByName("DATA_BAIXA").IsNull() && q.FieldByName("DESCRICAO_ORIGEM").AsString() != "Contratos")
                inbound_detalhe::Recusa("O adiantamento não está liquidado! Efetue a liquidação deste título (" +
                                            q.FieldByName("NUMERO_TITULO").AsString() +
                                            ") para poder inclui-lo nos Vencimentos desta Nota!",
                                        vcl::mtError, nullptr);
            // Each title gets its own statement. If the third of three selected titles is refused,
            // the first two have already been updated.
            foundation_detail::Consulta u;
            u.Linha("UPDATE /*PRG 1766*/ KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
                .Linha(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
            u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota_);
            u.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
            u.ExecSQL();
        }
    } catch (...) {
        // The refresh comes before the rethrow, so the lists already show the links made while the
        // error still reaches the caller.
        reabre();
        throw;
    }
    // The walk left the cursor at the end and the titles changed, so the lists are read afresh on
    // success as well.
    reabre();
}
