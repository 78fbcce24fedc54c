#pragma once
// What the payables screens do with an attached file: the name it is
// written under in the temporary folder, and writing and opening it there.
#include <string>
#include <string_view>

#include "rtl/Variant.h"

namespace payables_detail {

// The stored file name as a plain name of the folder: the extension taken
// off wherever its text occurs, the characters a path or the shell would
// read (space, double quote and % * , . / : < > ? \ |) made underscores,
// the extension put back with the same rule. Never empty, never a path.
std::string NomeArquivoAnexo(std::string_view nome);

// The attachments' folder under the temporary folder, created when missing.
std::string PastaAnexos();

// Writes the file under the folder with `NomeArquivoAnexo(nome)` and hands
// it to the desktop's opener; false when either fails (nothing else
// happens).
bool GravaEAbreAnexo(std::string_view nome, const rtl::Variant& conteudo);

}  // namespace payables_detail
