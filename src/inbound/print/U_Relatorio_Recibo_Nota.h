#pragma once
// "Recibo Materiais": the receipt of an inbound invoice's materials, each
// item with the quantity on the invoice and the one confirmed at receipt,
// headed by the purchase orders it delivers and the users who authorised,
// executed and received the purchase. The caller opens the four queries for
// the invoice (:sequencial_nota) and writes the receiving user.
#include "foundation/U_Relatorio_Default.h"

namespace db {
class TQuery;
}

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
    VCL_CLASS(TF_Relatorio_Recibo_Nota, TF_Relatorio_Default)
public:
    explicit TF_Relatorio_Recibo_Nota(rtl::TComponent* AOwner);

    db::TQuery* Q_Recibo = nullptr;
    db::TQuery* Q_Ordem_Compra = nullptr;
    db::TQuery* Q_Autorizante = nullptr;
    db::TQuery* Q_Executor = nullptr;

    rpt::TBand* QRBand1 = nullptr;  // column header: the invoice, the lists, the item titles
    rpt::TBand* DetailBand1 = nullptr;
    rpt::TQRLabel* QRLabel9 = nullptr;   // after "O.C.:"
    rpt::TQRLabel* QRLabel20 = nullptr;  // after "Autorizante Compra:"
    rpt::TQRLabel* QRLabel21 = nullptr;  // after "Executor Compra:"
    rpt::TQRLabel* QRLabel22 = nullptr;  // after "Receptor Compra:", written by the caller

    void QRBand1BeforePrint(rtl::TObject* Sender);
    // The receipt of one invoice: the four lists emptied (the receiver
    // included) and the four queries opened with :sequencial_nota.
    void AbreNota(double SequencialNota);
};

extern TF_Relatorio_Recibo_Nota* F_Relatorio_Recibo_Nota;
