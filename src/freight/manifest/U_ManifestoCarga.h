#pragma once
// "Emissão de Manifesto Carga ": the cargo manifests of one company, by
// situation (generated, printed, cancelled), with their cancellation,
// release back to generated and the printed list of a manifest's invoices.
#include "foundation/C_EntryGrid2.h"
#include "vcl/DBGrids.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCheckBox;
class TColumn;
class TDBGrid;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
struct TRect;
}  // namespace vcl
namespace rdprint {
class TRDprint;
}

class TF_ManifestoCarga : public TF_EntryGrid2 {
    VCL_CLASS(TF_ManifestoCarga, TF_EntryGrid2)
public:
    explicit TF_ManifestoCarga(rtl::TComponent* AOwner);

    db::TQuery* Q_ManifestoCarga = nullptr;  // MainTable
    db::TUpdateSQL* upd_ManifestoCarga = nullptr;
    db::TDataSource* DS_ManifestoCarga = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    db::TQuery* Q_Relatorio = nullptr;  // the print rows of the manifest's freight bill
    rdprint::TRDprint* RDprint1 = nullptr;

    vcl::TPanel* Panel_Filtro = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // the company
    vcl::TCheckBox* cbGeradas = nullptr;
    vcl::TCheckBox* cbImpressos = nullptr;
    vcl::TCheckBox* cbCancelados = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* B_Cancelar = nullptr;
    vcl::TSpeedButton* B_Liberar = nullptr;

    // 1 while the new manifest is the freight-bill browse's current bill's.
    int frete = 0;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void Atualizar();
    void FiltroClick(rtl::TObject* Sender);  // the boxes and the company's close-up
    void Q_ManifestoCargaAfterScroll(db::TDataSet& DataSet);
    void Q_ManifestoCargaAfterInsert(db::TDataSet& DataSet);
    void Q_ManifestoCargaBeforePost(db::TDataSet& DataSet);
    void DBGrid1DrawColumnCell(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
    void DBGrid1DblClick(rtl::TObject* Sender);
    // "&Novo", "&Altera" and "&Exclui".
    void B_NovoClick(rtl::TObject* Sender);
    void B_CancelarClick(rtl::TObject* Sender);
    void B_LiberarClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);

    double Empresa() const;

private:
    void AtualizaBotoes();
    void MudaSituacao(const char* sql);
};

extern TF_ManifestoCarga* F_ManifestoCarga;
