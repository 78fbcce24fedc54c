#pragma once
// The postal-code lookup: one code checked at the postal-code service, with
// its town and code kept in step in the ERP's tables, and a search by
// address shown as a dialog.
#include <string>

#include "vcl/Forms.h"

namespace db {
class TClientDataSet;
class TDataSource;
}  // namespace db

namespace vcl {
class TPanel;
class TLabel;
class TEdit;
class TDBGrid;
class TGroupBox;
class TButton;
class TPopupMenu;
class TMenuItem;
class TcxSpinEdit;
}  // namespace vcl

struct TDadosCEP {
    double IDCidade = 0;  // KORVA_FIN.CIDADE.ID_CIDADE
    std::string CodigoMunicipio;
    std::string CEP;  // "99999-999"
    std::string Endereco;
    std::string UF;
    std::string Municipio;
    std::string Bairro;
};

class TF_CEP : public vcl::TForm {
    VCL_CLASS(TF_CEP, vcl::TForm)
public:
    explicit TF_CEP(rtl::TComponent* AOwner);

    TDadosCEP Dados;

    vcl::TPanel* pnlPesquisa = nullptr;
    vcl::TLabel* lblMunic = nullptr;
    vcl::TEdit* edtMunic = nullptr;
    vcl::TLabel* lblUf = nullptr;
    vcl::TEdit* edtUf = nullptr;
    vcl::TLabel* lblEnd = nullptr;
    vcl::TEdit* edtEnd = nullptr;
    vcl::TLabel* lblBairro = nullptr;
    vcl::TEdit* edtBairro = nullptr;
    vcl::TLabel* lblLimite = nullptr;
    vcl::TcxSpinEdit* spnLimite = nullptr;
    vcl::TGroupBox* grpResultados = nullptr;
    vcl::TDBGrid* grdResultados = nullptr;
    db::TClientDataSet* cdsResultados = nullptr;
    db::TDataSource* dsResultados = nullptr;
    vcl::TPanel* pnlBotoes = nullptr;
    vcl::TButton* btnOK = nullptr;
    vcl::TButton* btnCancela = nullptr;
    vcl::TButton* btnLocalizar = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Localizar1 = nullptr;
    vcl::TMenuItem* OK1 = nullptr;
    vcl::TMenuItem* Cancela1 = nullptr;

    // 0 found (Dados filled, tables in step), -1 not found or not written
    // "99999-999", 9 any error; nothing is shown.
    int Consulta(const std::string& pCEP);
    // The search by address; -2 when closed without OK, else Consulta of
    // the chosen row.
    int Pesquisa();
    void Inicializa();
    // The town by state and name, else a new one; the code when missing.
    void SincronizaTabelas();

    void btnLocalizarClick(rtl::TObject* Sender);
    void btnOKClick(rtl::TObject* Sender);
    void btnCancelaClick(rtl::TObject* Sender);
    void grdResultadosDblClick(rtl::TObject* Sender);

private:
    // The client's identity line the service logs.
    std::string Identificacao();
};

