#pragma once
// The price release browse base: the browse base captioned for releases.
#include "foundation/C_EntryGrid5.h"

class TCF_LiberacaoPreco : public TF_EntryGrid5 {
    VCL_CLASS(TCF_LiberacaoPreco, TF_EntryGrid5)
public:
    explicit TCF_LiberacaoPreco(rtl::TComponent* AOwner);
};
