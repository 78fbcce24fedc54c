#pragma once
// The flags the inbound screens share while a received document becomes an
// inbound invoice: whether a CT-e is being imported with nobody at the
// screen, whether the header being saved was just made by a posting, and
// whether closing that new invoice failed. Each is one variable; the detail
// screen's names are the same variables under its own words.
namespace U_FlagsEntrada {

// A CT-e is being imported without a user: checks that would ask raise
// their text instead, for the importing routine to log. The newer mapping
// screen clears it when it is created.
inline bool ImportacaoMultiCTe = false;
// The header being saved was created by a posting of a mapping screen.
inline bool NotaImportadaXML = false;
// Closing the invoice a posting had just created failed.
inline bool ImportadoComInconsistencia = false;

inline bool& importandoMultiCTe = ImportacaoMultiCTe;
inline bool& vNotaGeradaImportacao = NotaImportadaXML;

}  // namespace U_FlagsEntrada
