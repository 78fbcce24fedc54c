#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(rtl::TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_Consulta_Divergencia_Detalhe_Novo");
    SetCaption("Detalhes Divergências");
    Width = 700;
    Height = 360;
    ClearOnFree(F_Consulta_Divergencia_Detalhe_Novo);
    Q_Compra = inbound_detail::ConsultaForm(
        this, "Q_Compra",
        {"SELECT /*PRG #1754*/ D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO",
         "  FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
         " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
         "   AND D.SITUACAO <> 'R'",
         "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I",
         "                    WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)",
         " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA"});
    DS_Compra = Make<db::TDataSource>(this, "DS_Compra");
    DS_Compra->SetDataSet(Q_Compra);
    grdDivergencias = Make<TDBGrid>(this, this, "grdDivergencias").Align(alClient);
    grdDivergencias->SetDataSource(DS_Compra);
    grdDivergencias->ReadOnly = true;
    inbound_detalhe::Colunas(grdDivergencias, {{"Tipo", "TIPO", 40}, {"Ocorrência", "OCORRENCIA", 380},
                                               {"Valor A", "VALOR_A", 110}, {"Valor B", "VALOR_B", 110}});
    inbound_detalhe::DesenhaDivergencias(grdDivergencias);
    OnShow = rtl::Bind(this, &TF_Consulta_Divergencia_Detalhe_Novo::FormShow);
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (grdDivergencias->CanFocus()) grdDivergencias->SetFocus();
}
