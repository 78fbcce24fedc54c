#pragma once
// "Rateio de Frete": one inbound note over which a freight note spreads its
// freight, named by its supplier and number; the number is resolved into
// the note before every save.
#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace vcl {
class TDBEdit;
class TDBText;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Frete_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Frete_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    vcl::TDBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;  // CODIGO_FORNECEDOR, NOTA_ENTRADA
    vcl::TSpeedButton *b_fornecedor = nullptr, *b_Nota = nullptr;
    vcl::TDBText* DBText1 = nullptr;  // RAZAO_SOCIAL

    // The typed number as the row's SEQUENCIAL_NOTA_ENTRADA: the one note of
    // the supplier and company with it, or the one the clerk picks among
    // several; a number no note has is refused.
    void ObtemSequencialNota();
    void FormShow(rtl::TObject* Sender);
    void b_fornecedorClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_NotaClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
    bool Editando() const;
};

extern TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo;
