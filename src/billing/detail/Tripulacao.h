#pragma once
// The crew of a load (driver and two deliverers) as the loading-list screens
// resolve it: the employee's name and the refusal of an inactive entity.
namespace db {
class TDataSet;
}

namespace billing_detail {

struct Tripulante {
    const char* Codigo;    // the code column
    const char* Nome;      // the name column it fills
    const char* Mensagem;  // shown when the employee's entity is inactive
};
extern const Tripulante kMotorista;
extern const Tripulante kEntregador1;
extern const Tripulante kEntregador2;

// Sets the name column from KORVA_RH.FUNCIONARIO (empty for a code without
// employee row); with a name, an inactive entity shows the member's message
// and aborts. The record is in edit state.
void ValidaTripulante(db::TDataSet& Registro, const Tripulante& Membro);

}  // namespace billing_detail
