#pragma once
// The shared lookup dialog over a caller's statement, searched by column,
// operator and case.
#include <string>

#include "foundation/detail/PesquisaColunas.h"

class TF_PesquisaGlobal2 : public TF_PesquisaGlobalColunas {
    VCL_CLASS(TF_PesquisaGlobal2, TF_PesquisaGlobalColunas)
public:
    explicit TF_PesquisaGlobal2(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Pesquisa = nullptr;

    // ResultField, DefaultField and DefaultOperator are 1-based; Null after Cancel.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style);
    void B_PesquisaClick(rtl::TObject* Sender);

protected:
    void Pesquisa() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
