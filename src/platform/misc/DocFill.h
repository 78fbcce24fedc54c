#pragma once
// The word-processor role of the document models: a stored ODT or DOCX file
// filled in process, its "<<FIELD>>" placeholders replaced in the text parts
// (also when the word processor split one across runs of text), and the
// office suite (LibreOffice's soffice, headless) only to turn a filled
// document into PDF for printing.
#include <map>
#include <string>

namespace misc {

// The placeholder's field name and the text that replaces it; names match
// without regard to case (accented letters included).
using CamposDocumento = std::map<std::string, std::string>;

// A copy of the document `modelo` written to `destino` with every
// "<<NAME>>" of `campos` replaced; raises rtl::Exception when `modelo` is
// not a zip document or cannot be written.
void PreencheDocumento(const std::string& modelo, const std::string& destino, const CamposDocumento& campos);

// The text of the document's text parts, tags removed and entities read
// (what a reader of the document sees, for checks and searches).
std::string TextoDocumento(const std::string& documento);

// ".docx" for a word-processing document of that format, else ".odt".
std::string ExtensaoDocumento(const std::string& documento);

// The office suite's command ("soffice" on the PATH, or FAT_SOFFICE); empty
// when there is none. Tests and workstations without a suite set nothing.
std::string ProgramaEscritorio();

// The document converted to PDF beside it by the office suite; its path, or
// empty when there is no suite or the conversion failed.
std::string ConverteParaPDF(const std::string& documento);

}  // namespace misc
