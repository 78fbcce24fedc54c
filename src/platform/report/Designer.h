#pragma once
// The report designer: a report's bands and elements as a list, the chosen
// element's position, size, text and data field edited, elements added and
// removed, the template's text edited as a whole, the first page previewed,
// templates opened from and saved to files. Shown modally and maximised;
// whether it may close is the caller's answer (OnCloseReport), asked only
// when something changed.
#include <functional>
#include <string>

#include "vcl/Forms.h"

namespace vcl {
class TEdit;
class TLabel;
class TListBox;
class TMemo;
class TPanel;
class TSpeedButton;
}  // namespace vcl

namespace rpt {

class TBand;
class TCustomReport;
class TElement;
class TppViewer;

class TDesigner : public vcl::TForm {
    VCL_CLASS(TDesigner, vcl::TForm)
public:
    explicit TDesigner(vcl::TComponent* AOwner);

    TCustomReport* Report() const { return report_; }
    void SetReport(TCustomReport* r);  // lists it; not modified
    bool AllowSaveToFile = true;
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }
    // Asked when the window closes with changes: CanClose false keeps it open.
    vcl::TCloseQueryEvent OnCloseReport;

    vcl::TListBox* lstElementos = nullptr;
    vcl::TEdit* edtEsquerda = nullptr;
    vcl::TEdit* edtTopo = nullptr;
    vcl::TEdit* edtLargura = nullptr;
    vcl::TEdit* edtAltura = nullptr;
    vcl::TEdit* edtTexto = nullptr;
    vcl::TEdit* edtCampo = nullptr;
    vcl::TEdit* edtPipeline = nullptr;
    vcl::TMemo* memModelo = nullptr;
    vcl::TSpeedButton* btnAplicar = nullptr;
    vcl::TSpeedButton* btnNovoTexto = nullptr;
    vcl::TSpeedButton* btnNovoCampo = nullptr;
    vcl::TSpeedButton* btnRemover = nullptr;
    vcl::TSpeedButton* btnAplicarModelo = nullptr;
    vcl::TSpeedButton* btnVisualizar = nullptr;
    vcl::TSpeedButton* btnAbrir = nullptr;
    vcl::TSpeedButton* btnSalvar = nullptr;
    vcl::TSpeedButton* btnFechar = nullptr;
    TppViewer* Visualizacao = nullptr;

    // The element of the list's row; nullptr for a band row or none.
    TElement* ElementoSelecionado() const;
    TBand* BandaSelecionada() const;
    // The chosen element takes the edits' position, size, text and field.
    void Aplicar();
    // A text or a data field added to the chosen band (a detail band made
    // when the report has none).
    void NovoTexto();
    void NovoCampo();
    void Remover();
    // The whole template replaced by the text of the editor.
    void AplicarModelo();
    void Visualizar();
    void AbrirArquivo(const std::string& arquivo);
    void SalvarArquivo(const std::string& arquivo);

    bool CloseQuery() override;

private:
    void Listar();
    void Selecionado();
    void Alterado();
    TBand* BandaParaNovo();
    TCustomReport* report_ = nullptr;
    bool modified_ = false;
    // Element rows of the list point at their element, band rows at their band.
    std::vector<vcl::TComponent*> linhas_;
};

}  // namespace rpt
