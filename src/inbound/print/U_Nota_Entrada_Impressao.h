#pragma once
// "Impressão": before an inbound invoice is printed as a fiscal document the
// clerk confirms or changes its customer, rural property and carrier on the
// workspace's invoice record; OK saves the record (the print follows only
// on the OK result).
#include "foundation/C_Filter.h"
#include "vcl/Keys.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBText;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Nota_Entrada_Impressao : public TFilter {
    VCL_CLASS(TF_Nota_Entrada_Impressao, TFilter)
public:
    // Nota: the workspace's invoice query (cached updates), its current
    // record the one edited.
    TF_Nota_Entrada_Impressao(rtl::TComponent* AOwner, db::TQuery* Nota);

    db::TQuery* Q_Nota_Entrada = nullptr;
    db::TDataSource* DS_Nota_Entrada = nullptr;

    vcl::TLabel* Label2 = nullptr;  // "Cliente"
    vcl::TDBEdit* DBEdit1 = nullptr;
    vcl::TSpeedButton* b_Cliente = nullptr;
    vcl::TDBText* DBText1 = nullptr;
    vcl::TLabel* Label1 = nullptr;  // "Propriedade"
    vcl::TEdit* Edit_Propriedade = nullptr;
    vcl::TSpeedButton* b_propriedade = nullptr;
    vcl::TLabel* Lb_Propriedade = nullptr;
    vcl::TLabel* Label3 = nullptr;  // "Transportadora"
    vcl::TDBEdit* DBEdit2 = nullptr;
    vcl::TSpeedButton* b_transportadora = nullptr;
    vcl::TLabel* Lb_Transportadora = nullptr;

    void FormShow(rtl::TObject* Sender);
    void b_ClienteClick(rtl::TObject* Sender);
    void b_propriedadeClick(rtl::TObject* Sender);
    void b_transportadoraClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void Edit_PropriedadeExit(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void Edit_PropriedadeKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
};
