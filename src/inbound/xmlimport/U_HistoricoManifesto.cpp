#include "inbound/xmlimport/U_HistoricoManifesto.h"

#include <algorithm>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_HistoricoManifesto::TF_HistoricoManifesto(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_HistoricoManifesto");
    SetCaption("Histórico de Manifestação do Destinatário");
    Width = 900;
    Height = 520;
    Position = poScreenCenter;
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Sincronizar");
    B_Grava->Width = 95;  // the bold caption is wider than the toolbar's 65
    B_Grava->Hint = "Envia Ciencia da Operação para verificar situação da nota";
    Q_Historico = inbound_detail::ConsultaForm(this, "Q_Historico", {
        "select h.*,",
        "       decode(h.evento, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
        "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
        "              '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
        "              '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
        "              'X', 'Desacordo') descr_evento",
        "  from korva_nfe.historico_manifesto h",
        " where h.chave_acesso = :chave",
        " order by h.data_evento desc"});
    DS_Historico = Make<db::TDataSource>(this, "DS_Historico");
    DS_Historico->SetDataSet(Q_Historico);
    memoRetorno = Make<TDBMemo>(this, this, "memoRetorno").Align(alBottom).Height(140);
    memoRetorno->SetDataSource(DS_Historico);
    memoRetorno->SetDataField("WEBSERVICE_RETORNO");
    memoRetorno->ReadOnly = true;
    lblRetorno = Make<TLabel>(this, this, "lblRetorno").Caption("Retorno Web Service").Align(alBottom);
    grdHistorico = Make<TcxGrid>(this, this, "grdHistorico").Align(alClient);
    viewHistorico = Make<TcxGridDBTableView>(this, grdHistorico, "viewHistorico");
    viewHistorico->DataController.SetDataSource(DS_Historico);
    viewHistorico->OptionsData.Editing = false;
    viewHistorico->OptionsView.GroupByBox = false;
    lvlHistorico = Make<TcxGridLevel>(this, grdHistorico, "lvlHistorico");
    lvlHistorico->SetGridView(viewHistorico);
    // Caption, field and the longest value the column shows whole.
    const struct {
        const char* Titulo;
        const char* Campo;
        const char* Amostra;
    } colunas[] = {
        {"ID_HISTORICO_MANIFESTO", "ID_HISTORICO_MANIFESTO", xmlimport_detail::kAmostraCodigo},
        {"Chave", "CHAVE_ACESSO", xmlimport_detail::kAmostraChave},
        {"Evento", "DESCR_EVENTO", "Confirmação da Operação"},
        {"Data Evento", "DATA_EVENTO", xmlimport_detail::kAmostraDataHora},
        {"Evento", "EVENTO", "CO"},
        {"Usuário", "USUARIO", "FATURAMENTO"},
        {"Justificativa", "JUSTIFICATIVA", xmlimport_detail::kAmostraNome},
    };
    int largura = 40;  // the grid's frame and scroll bar
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, viewHistorico, std::string("viewHistorico") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Width = xmlimport_detail::LarguraColuna(*col, c.Amostra);
        largura += col->Width;
    }
    Width = std::max(Width, largura);
    B_Grava->OnClick = rtl::Bind(this, &TF_HistoricoManifesto::B_GravaClick);
}

void TF_HistoricoManifesto::B_GravaClick(rtl::TObject*) {
    chave = Q_Historico->ParamByName("CHAVE").AsString();
    Q_Historico->Close();
    Q_Historico->ParamByName("CHAVE").SetAsString(chave);
    Q_Historico->Open();
}
