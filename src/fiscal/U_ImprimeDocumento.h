#pragma once
// "Impressão de Documentos": one of the user's document models chosen by
// number, its parameters asked in controls built from the model's parameter
// rows, and the model viewed or printed; other screens run a model without
// showing the dialog.
#include <string>

#include "fiscal/U_ModeloDocumento.h"
#include "vcl/Keys.h"

namespace db {
class TParams;
}  // namespace db
namespace vcl {
class TEdit;
class TGroupBox;
class TLabel;
class TSpeedButton;
class TWinControl;
}  // namespace vcl

class TF_ImprimeDocumento : public TF_ModeloDocumento {
    VCL_CLASS(TF_ImprimeDocumento, TF_ModeloDocumento)
public:
    explicit TF_ImprimeDocumento(rtl::TComponent* AOwner);

    vcl::TLabel* lblDocumento = nullptr;
    vcl::TEdit* edtDocumento = nullptr;
    vcl::TSpeedButton* btnDocumento = nullptr;
    vcl::TLabel* lblNomeDocumento = nullptr;
    vcl::TGroupBox* gbParametros = nullptr;

    // Model `ID` with the values of `Params` (by the parameters' names) put
    // into its controls, printed (not opened for the user, whatever
    // `Sender`).
    void ImprimeDocumentoSemTela(double ID, const db::TParams& Params, rtl::TObject* Sender);
    // The same, viewed.
    void VisualizaDocumentoSemTela(double ID, const db::TParams& Params, rtl::TObject* Sender);

    void btnDocumentoClick(rtl::TObject* Sender);
    void edtDocumentoExit(rtl::TObject* Sender);
    void edtDocumentoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtDocumentoChange(rtl::TObject* Sender);
    void edtDocumentoEnter(rtl::TObject* Sender);
    void gbParametrosEnter(rtl::TObject* Sender);
    // Bound to both B_Visualiza and B_Imprime: the run, by the button.
    void B_VisualizaClick(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);

private:
    std::string NovoDocumento;
    std::string AntigoDocumento;

    double Documento() const;
    void ConstroiParametros();
    void DestroiParametros();
    void Cresce(int pixels);
    std::string SqlPesquisa(const std::string& nome);
    void PesquisaValorClick(rtl::TObject* Sender);
    void PesquisaListaClick(rtl::TObject* Sender);
    void AtualizaDescricao(rtl::TObject* Sender);
    void TeclaPesquisa(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    // Each memo's lines under the key of its order in KORVA.CLAUSULA_IN.
    void GravaListas();
    // The screen's values into the data sets' parameters of their names.
    void AtribuiValoresTela(double id);
    // A run: viewed or printed.
    void Executa(bool visualizar);
    void SemTela(double ID, const db::TParams& Params, bool visualizar);
    void RodaProcessador(double id, bool visualizar);
};
