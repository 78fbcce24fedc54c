// The payable titles of the mapping screen.
#include "db/Fields.h"
#include "db/MemTable.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SomaTitulosAdiantamento() {
    // Summed exactly: the advances are taken off amounts to the cent.
    oraemu::Decimal soma = oraemu::Decimal::Of(int64_t(0));
    RxMTitulos->DisableControls();
    try {
        for (RxMTitulos->First(); !RxMTitulos->Eof(); RxMTitulos->Next())
            if (RxMTitulos->FieldByName("Adiantamento").AsInteger() == 1)
                soma = soma + oraemu::Decimal::Of(RxMTitulos->FieldByName("Valor").AsFloat());
    } catch (...) {
        RxMTitulos->EnableControls();
        throw;
    }
    RxMTitulos->EnableControls();
    return soma.ToDouble();
}
