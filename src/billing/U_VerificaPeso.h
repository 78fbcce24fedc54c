#pragma once
// "Verificação de Pesos": the truck's weighing beside what the loading lists
// of the weighing loaded, shown when billing finds the difference out of
// tolerance; "Liberar Divergência" lets a user with the right release it
// with a justification, and the screen then closes with OK.
#include "foundation/C_Form5.h"

namespace db {
class TQuery;
}
namespace vcl {
class TDBText;
class TGroupBox;
class TLabel;
class TcxButton;
}  // namespace vcl

class TF_VerificaPeso : public TF_Single_Form5 {
    VCL_CLASS(TF_VerificaPeso, TF_Single_Form5)
public:
    explicit TF_VerificaPeso(rtl::TComponent* AOwner);

    vcl::TGroupBox* gbPesagem = nullptr;            // "Pesagem"
    vcl::TGroupBox* gbRomaneio = nullptr;           // "Romaneio a Faturar"
    vcl::TGroupBox* gbRomaneios = nullptr;          // "Romaneios da Mesma Pesagem"
    vcl::TGroupBox* gbDiferenca = nullptr;          // the single difference
    vcl::TGroupBox* gbDiferencaLocal = nullptr;     // per loading place
    vcl::TLabel* lbl_dif_peso_bruto = nullptr;
    vcl::TLabel* lblFormula = nullptr;  // "(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)"
    vcl::TDBText* txtDiferencaCaixaria = nullptr;
    vcl::TDBText* txtDiferencaTendal = nullptr;
    vcl::TDBText* txtDiferencaTotal = nullptr;
    vcl::TcxButton* btnLiberar = nullptr;  // "Liberar Divergência"
    db::TQuery* Q_Funcionario = nullptr;   // the releasing user's right

    // The difference worked out when the screen was shown.
    double diferenca = 0;

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void btnLiberarClick(rtl::TObject* Sender);
};

extern TF_VerificaPeso* F_VerificaPeso;
