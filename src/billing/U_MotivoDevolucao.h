#pragma once
// "Motivo Devolução": the register of the reasons of returns of goods,
// active or inactive, edited in the reason detail screen.
#include "foundation/C_EntryGrid2.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBGrid;
class TRadioGroup;
}  // namespace vcl

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    VCL_CLASS(TF_MotivoDevolucao, TF_EntryGrid2)
public:
    explicit TF_MotivoDevolucao(rtl::TComponent* AOwner);

    vcl::TRadioGroup* rdgAtivos = nullptr;  // "Ativo" 1, "Inativo" 0
    db::TQuery* Q_MotivoDevolucao = nullptr;
    db::TDataSource* DS_MotivoDevolucao = nullptr;
    db::TUpdateSQL* UPD_MotivoDevolucao = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;

    // The active choice's value.
    int Ativo() const;
    void Reabre();

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);
    void rdgAtivosClick(rtl::TObject* Sender);
    void Q_MotivoDevolucaoAfterInsert(db::TDataSet& DataSet);
    void Q_MotivoDevolucaoBeforePost(db::TDataSet& DataSet);
};

extern TF_MotivoDevolucao* F_MotivoDevolucao;
