#pragma once
// The newer shared lookup dialog over a caller's statement: searched by
// column, operator and case; a search that finds one row confirms it.
#include <string>

#include "foundation/detail/PesquisaColunas.h"

class TF_PesquisaGlobal5 : public TF_PesquisaGlobalColunas {
    VCL_CLASS(TF_PesquisaGlobal5, TF_PesquisaGlobalColunas)
public:
    explicit TF_PesquisaGlobal5(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Localiza = nullptr;

    // ResultField, DefaultField and DefaultOperator are 1-based; OrderField
    // orders the first list when given. Null after Cancel. The values put in
    // Parametros serve this call only: they are cleared when it returns.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style, const std::string& OrderField = "");
    void B_LocalizaClick(rtl::TObject* Sender);
    void Word_SearchChange(rtl::TObject* Sender);
    void QueryAfterOpen(db::TDataSet& DataSet);

protected:
    void Pesquisa() override;

private:
    // Enabled with the search bar active and a text to search.
    void HabilitaLocaliza();
    bool buscaAtiva_ = false;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

// The module's one dialog, which keeps the search text and case choice from
// one lookup to the next. The library creates it at load; a screen run
// without the library gets it created here, owned by the application too.
TF_PesquisaGlobal5* PesquisaGlobal5();
