#pragma once
// The application's error form on every unhandled error of a user action,
// as the library installs it at start: the text it showed (the error
// package's translation) is kept and each dialog is closed with Enter.
#include <string>
#include <vector>

#include "foundation/U_Erro.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace testsupport {

class ErroGlobal {
public:
    void Instala(vcl::ScriptedUi& ui) {
        vcl::CreateForm<TF_Erro>(nullptr, F_Erro);
        vcl::Application->OnException = rtl::Bind(F_Erro, &TF_Erro::Translate);
        ui.OnModal<TF_Erro>("TF_Erro", [this, &ui](TF_Erro& f) {
            exibidos.push_back(f.Memo1->Text());
            ui.Press(&f, "Enter");
        });
    }
    // Before the fixture's own tear-down: no handler may outlive the form.
    void Remove() {
        vcl::Application->OnException = nullptr;
        rtl::TComponent::FreeAndNil(F_Erro);
    }
    std::vector<std::string> exibidos;
};

// The text the error package gives a delete that leaves child rows.
inline const char* const kRegistrosDependentes =
    "Este registro não pode ser excluído porque possui registros dependentes.";

}  // namespace testsupport
