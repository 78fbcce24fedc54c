#include "billing/U_Nota_Faturada_Volumes.h"

#include "billing/U_nota_faturada.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Faturada_Volumes");
    SetCaption("Alterar Volumes Nota Fiscal Saída");
    Width = 560;
    Height = 360;
    Position = poScreenCenter;
    ClearOnFree(F_Nota_Faturada_Volumes);
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("Grava");
    B_Sair->SetCaption("Sair");

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    // The invoiced-notes screen creates it as its owner.
    if (auto* notas = dynamic_cast<TF_Nota_Faturada*>(AOwner)) DBGrid1->SetDataSource(notas->DS_Nota_Fiscal);
    else if (F_Nota_Faturada) DBGrid1->SetDataSource(F_Nota_Faturada->DS_Nota_Fiscal);
    DBGrid1->SetOptions({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                         dgCancelOnExit});
    struct Coluna {
        const char* Campo;
        const char* Titulo;
        int Largura;
        bool SoLeitura;
    };
    for (const Coluna& c : {Coluna{"NUMERO_PEDIDO", "No. Pedido", 70, true}, Coluna{"NOTA_SAIDA", "No. Nota", 70, true},
                            Coluna{"RAZAO_SOCIAL", "Razão Social Cliente", 260, true},
                            Coluna{"QUANTIDADE_VOLUMES", "Volume", 70, false}}) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c.Campo;
        col->Title.SetCaption(c.Titulo);
        col->Width = c.Largura;
        col->ReadOnly = c.SoLeitura;
    }
    FirstTabField = DBGrid1;

    OnShow = rtl::Bind(this, &TF_Nota_Faturada_Volumes::FormShow);
}

void TF_Nota_Faturada_Volumes::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
