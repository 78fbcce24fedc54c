#pragma once
// The process-wide flags the inbound screens share: the workspace, the
// detail, the mapping screens and the cargo-system import set and read them.
// Each flag is one variable; the second name is the one the detail's code
// uses for it.

namespace U_Nota_Entrada_Flags {

// A CT-e of the cargo system is being imported without a user.
inline bool ImportacaoMultiCTe = false;
inline bool& importandoMultiCTe = ImportacaoMultiCTe;

// The header being saved was just created by an XML posting.
inline bool NotaImportadaXML = false;
inline bool& vNotaGeradaImportacao = NotaImportadaXML;

// Closing the new invoice after a posting failed.
inline bool ImportadoComInconsistencia = false;

// An XML posting saves the new invoice's items through the detail inside
// its own transaction, which it commits only with the positioning: the
// detail's saves along the way must leave it open.
inline bool GravacaoNaTransacaoDaImportacao = false;

}  // namespace U_Nota_Entrada_Flags
