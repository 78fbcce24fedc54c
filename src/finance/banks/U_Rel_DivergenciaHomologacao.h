#pragma once
// The report of the slip parameters that changed after an account's
// homologation, as the latest check recorded them.
#include "foundation/C_Filter.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppBDEPipeline;
class TppReport;
class TppImage;
class TppLabel;
}  // namespace rpt

class TF_Rel_DivergenciaHomologacao : public TFilter {
    VCL_CLASS(TF_Rel_DivergenciaHomologacao, TFilter)
public:
    explicit TF_Rel_DivergenciaHomologacao(rtl::TComponent* AOwner);

    db::TQuery* Q_DivergenciaHomologacaoBoleto = nullptr;
    db::TDataSource* DS_DivergenciaHomologacaoBoleto = nullptr;
    rpt::TppBDEPipeline* ppDB_DivergenciaHomologacao = nullptr;
    rpt::TppReport* ppR_DivergenciaHomologacao = nullptr;
    rpt::TppImage* ppImageLogo = nullptr;
    rpt::TppLabel* ppLabelTitulo = nullptr;
    rpt::TppLabel* ppLabelUsuario = nullptr;

    // Previews the recorded divergences.
    void Pr_ImprimeDivergenciaHomologacao();
    void ppR_DivergenciaHomologacaoBeforePrint(rtl::TObject* Sender);

private:
    bool LogoCarregado = false;
};

extern TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao;
