#pragma once
// The inconsistencies an online accounting run finds: the accounting
// stand-ins record them while the run goes on; the run then fails with a
// CTB_ONLINE error that undoes its writes, and GRAVA_INCONSISTENCIA writes
// what was recorded into KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO for the
// error handler to list.
#include <string>

#include "oraemu/Engine.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

struct InconsistenciaContabil {
    rtl::Variant Empresa;  // CODIGO_EMPRESA
    rtl::TDateTime Data;
    std::string Chave, Especie, Documento, Descricao;
};

// Keeps an inconsistency of the run under way in the session (a rollback
// does not lose it), until GRAVA_INCONSISTENCIA writes it or
// ZERA_INCONSISTENCIA drops it.
void RegistraInconsistenciaContabil(oraemu::Engine& engine, InconsistenciaContabil inconsistencia);

}  // namespace erpdb::routines
