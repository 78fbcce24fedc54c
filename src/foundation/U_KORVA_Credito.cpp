// The customer's credit as the head office replicates it.
#include <chrono>
#include <thread>

#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"

namespace U_KORVA {

bool AtualizaHistoricoCreditoCliente(db::TStoredProc& Proc, const rtl::Variant& Cliente, const rtl::Variant& Empresa,
                                     int PausaMs) {
    Proc.Prepare();
    Proc.ParamByName("P_CODIGO_CLIENTE").SetValue(Cliente);
    Proc.ParamByName("P_EMPRESA_LOCAL").SetValue(Empresa);
    db::TDatabase* banco = db::TDatabase::Find(Proc.DatabaseName);
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        if (banco && !banco->InTransaction()) banco->StartTransaction();
        bool atualizou = false;
        try {
            Proc.ExecProc();
            const rtl::Variant r = Proc.ParamByName("P_ATUALIZOU").Value();
            atualizou = !r.IsNullOrEmpty() && r.AsFloat() == 1;
        } catch (const rtl::Exception&) {
            // The head office may be out of reach: the next attempt waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(PausaMs));
        }
        if (banco && banco->InTransaction()) banco->Commit();
        if (atualizou) return true;
    }
    return false;
}

}  // namespace U_KORVA
