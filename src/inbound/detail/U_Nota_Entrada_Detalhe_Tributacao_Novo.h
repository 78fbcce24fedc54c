#pragma once
// "Nota Entrada Tributação Detalhe ": one ICMS/IPI line of an inbound note
// typed by hand, bound to the detail's tax grid.
#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSource;
}
namespace vcl {
class TDBEdit;
class TDBRadioGroup;
class TPanel;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Tributacao_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Detalhe_Tributacao_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    vcl::TPanel* PnlTributacao = nullptr;
    vcl::TDBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr;
    vcl::TDBRadioGroup *cx = nullptr, *rtipoimposto = nullptr;

    void FormShow(rtl::TObject* Sender);
    void rtipoimpostoClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void cxExit(rtl::TObject* Sender);
    // Only a new line, or a manual one, of a note that is no freight note
    // may be typed: an exempt or other base with its corresponding rate.
    void HabilitaDesabilita();

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
    bool novoEmCurso_ = false;  // "&Novo" storing the line typed
};

extern TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo;
