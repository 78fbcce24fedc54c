#pragma once
// "ATENÇÃO": which of the automatic inbound tax rules were not found for the
// item just entered, with the item's and the invoice's data the rules are
// looked up by. Exists for one showing: closing frees it (and clears the
// unit's variable).
#include <string>

#include "vcl/Forms.h"

namespace db {
class TDataSource;
}
namespace vcl {
class TPanel;
class TLabel;
class TGroupBox;
class TDBText;
class TEdit;
class TButton;
}  // namespace vcl

class TF_MsgRegraNaoLocalizada : public vcl::TForm {
    VCL_CLASS(TF_MsgRegraNaoLocalizada, vcl::TForm)
public:
    explicit TF_MsgRegraNaoLocalizada(rtl::TComponent* AOwner);

    vcl::TPanel* pnlTopo = nullptr;
    vcl::TLabel* lblMensagem = nullptr;
    vcl::TGroupBox* gbItem = nullptr;
    vcl::TDBText* dbtCodigoMaterial = nullptr;
    vcl::TDBText* dbtNomeMaterial = nullptr;
    vcl::TDBText* dbtCategoria = nullptr;
    vcl::TDBText* dbtNomeCategoria = nullptr;
    vcl::TDBText* dbtDataEntrada = nullptr;
    vcl::TGroupBox* gbICMS = nullptr;
    vcl::TDBText* dbtUFOrigem = nullptr;
    vcl::TDBText* dbtUFDestino = nullptr;
    vcl::TEdit* edtNaturezaICMS = nullptr;
    vcl::TEdit* edtEnquadramentoICMS = nullptr;
    vcl::TDBText* dbtNCMICMS = nullptr;
    vcl::TGroupBox* gbIPI = nullptr;
    vcl::TDBText* dbtFornecedorIPI = nullptr;
    vcl::TDBText* dbtRazaoSocialIPI = nullptr;
    vcl::TDBText* dbtNCMIPI = nullptr;
    vcl::TGroupBox* gbPISCOFINS = nullptr;
    vcl::TDBText* dbtFornecedorPISCOFINS = nullptr;
    vcl::TDBText* dbtRazaoSocialPISCOFINS = nullptr;
    vcl::TDBText* dbtNCMPISCOFINS = nullptr;
    vcl::TEdit* edtEnquadramentoPISCOFINS = nullptr;
    vcl::TPanel* pnlRodape = nullptr;
    vcl::TButton* btnOK = nullptr;

    // The item row and the invoice header the message shows: the detail
    // screen's item data source and the workspace's invoice data source.
    void DefineDados(db::TDataSource* Item, db::TDataSource* Nota);

    // Shows the message modally with the groups of the missing rules.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);

    void btnOKClick(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);

private:
    db::TDataSource* nota_ = nullptr;
};

extern TF_MsgRegraNaoLocalizada* F_MsgRegraNaoLocalizada;

namespace U_MsgRegraNaoLocalizada {
// The establishment nature and framing of an invoice as the message writes
// them ("" for any other value).
std::string DescricaoNatureza(int Natureza);
std::string DescricaoEnquadramento(int Enquadramento);
}  // namespace U_MsgRegraNaoLocalizada
