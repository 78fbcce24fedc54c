#pragma once
// "Nota de Entrada": the dialog of the single-invoice report, where the clerk
// gives the destination company and previews or prints the report of the
// workspace's current invoice.
#include "foundation/C_Print_Form.h"

namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace vcl {
class TEdit;
class TGroupBox;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
    VCL_CLASS(TF_Rel_Nota_Entrada_Unica, TF_Print_Form)
public:
    // Nota: the workspace's invoice query, its current record the invoice.
    TF_Rel_Nota_Entrada_Unica(rtl::TComponent* AOwner, db::TDataSet* Nota);

    db::TDataSet* Nota = nullptr;
    vcl::TLabel* Label1 = nullptr;  // "Nota"
    vcl::TEdit* NotaEntradaID = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;  // "Empresa"
    vcl::TLabel* Label2 = nullptr;        // "&Origem"
    vcl::TEdit* EmpresaOrigemID = nullptr;
    vcl::TEdit* EmpresaOrigemRazaoSocial = nullptr;
    vcl::TLabel* Label3 = nullptr;  // "&Destino"
    vcl::TEdit* EmpresaDestinoID = nullptr;
    vcl::TSpeedButton* BtnPesquisaEmpresaDestino = nullptr;
    vcl::TEdit* EmpresaDestinoRazaoSocial = nullptr;
    db::TQuery* BuscaEmpresa = nullptr;
    // The destination code was found.
    bool EmpresaDestinoOK = false;

    void FormShow(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void EmpresaDestinoIDExit(rtl::TObject* Sender);
    void BtnPesquisaEmpresaDestinoClick(rtl::TObject* Sender);
    void B_VisualizaClick(rtl::TObject* Sender);  // both "&Visualiza" and "&Imprime"
    void BtnCloseClick(rtl::TObject* Sender);
};

extern TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica;
