#pragma once
// "Impressão de Documentos" of the CT-e and trip tabs: per CT-e of key 16,
// its service contract and declaration models, its freight letter and its
// trip's fuelling report, each kind ticked where the CT-e has one.
#include <functional>
#include <string>

#include "fiscal/U_ModeloDocumento.h"

namespace vcl {
class TCheckBox;
}  // namespace vcl

class TF_eDocImpressaoDocumentos : public TF_ModeloDocumento {
    VCL_CLASS(TF_eDocImpressaoDocumentos, TF_ModeloDocumento)
public:
    explicit TF_eDocImpressaoDocumentos(rtl::TComponent* AOwner);

    vcl::TCheckBox* chkContrato = nullptr;
    vcl::TCheckBox* chkDeclaracao = nullptr;
    vcl::TCheckBox* chkCartaFrete = nullptr;
    vcl::TCheckBox* chkAbastecimento = nullptr;
    // One row per CT-e of key 16 and document available to it: "CO", "DE",
    // "CA", "AB".
    db::TQuery* ppQ_Reports = nullptr;
    // "OPENOFFICE" or "NENHUM", decided when the dialog shows.
    std::string Software;
    // The number of the current document of the run.
    int cont = 0;
    // The model kind of the run's last row read: a row whose read fails is
    // processed as that kind (none at the start: a word-processor model).
    std::string TipoDocumento;
    // The opening manager's freight-letter and fuelling reports (flag: the
    // run prints); a kind whose report is not given stays disabled.
    std::function<void(bool p_imprimir)> imprimeCartaFrete;
    std::function<void(bool p_imprimir)> previewAbastecimentoViagem;

    void FormShow(rtl::TObject* Sender);
    // Bound to both B_Visualiza and B_Imprime: the run, by the button.
    void B_VisualizaClick(rtl::TObject* Sender);

private:
    void ProcessaModelo(bool imprimir);
};
