#pragma once
// Registration of the stand-ins, one function per stored package (or per
// schema for free-standing functions); erpdb::RegisterRoutines calls them all.
#include <string_view>

#include "oraemu/Engine.h"

namespace erpdb::routines {

void RegisterKorva();                        // KORVA.SET_NLS_PARAMETERS, KORVA.PERMISSAO_EMPRESA
void RegisterPkgKorva();                     // KORVA.PKG_KORVA
void RegisterPkgRpl();                       // KORVA.PKG_RPL
void RegisterPkgErro();                      // KORVA.PKG_ERRO
void RegisterPkgInconsistenciaContabil();    // KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL
void RegisterPkgProdutoOrigemCombustivel();  // KORVA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL
void RegisterPkgTituloPagar();               // KORVA_FIN.PKG_TITULO_PAGAR
void RegisterPkgTituloReceber();             // KORVA_FIN.PKG_TITULO_RECEBER
void RegisterKorvaMat();                     // KORVA_MAT.CNPJ
void RegisterPkgNotaSaida();                 // billing date (KORVA_VEN/KORVA_MAT.PKG_NOTA_SAIDA), KORVA_FRO

// The argument at `index`, or ORA-06553 naming the routine when it is missing
// (Oracle's "wrong number or types of arguments in call").
const rtl::Variant& Arg(const oraemu::RoutineArgs& args, size_t index, std::string_view routine);

}  // namespace erpdb::routines
