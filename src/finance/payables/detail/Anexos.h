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

// The name an inbound note's list writes a stored file under: the part
// after the last "/" or "\" as it stands; a NUL becomes an underscore and an
// empty name, "." or ".." take one in front. Never a path.
std::string NomeArquivoAnexoNotaEntrada(std::string_view nome);

// The attachments' folder under the temporary folder, created when missing.
std::string PastaAnexos();

// Writes the file under the folder with `NomeArquivoAnexo(nome)` and hands
// it to the desktop's opener; false when either fails (nothing else
// happens).
bool GravaEAbreAnexo(std::string_view nome, const rtl::Variant& conteudo);

// The BLOB size, in kilobytes, the attachment connection takes to read a
// file of the title: the size in megabytes of the title's first stored
// file plus 5, or 4 when the title has no file row.
std::string TamanhoBlobAnexo(const rtl::Variant& titulo);

// The files an inbound note shows, :SEQUENCIAL_NOTA_ENTRADA bound: its own
// (TIPO "N"), then those of its titles linked directly (a note without
// due-date rows whose title no cattle settlement pays), through the note's
// due dates and through a cattle settlement of the note (TIPO "T"). Columns
// TIPO, ORIGEM, DESCRICAO, NOME_ARQUIVO, ID_NOTA_ENTRADA_ANEXOS,
// SEQUENCIAL_NOTA_ENTRADA, ID_ANEXO.
std::string SqlAnexosNotaEntrada();

// The stored file of such a row (the note's for TIPO "N", else the title's)
// written under `NomeArquivoAnexoNotaEntrada` of its name and opened; false
// when there is none or it cannot be opened.
bool AbreAnexoNotaEntrada(const std::string& tipo, const rtl::Variant& idAnexo);
// The same, raising what went wrong: no stored file, or one that cannot be
// written or opened.
void AbreAnexoNotaEntradaOuFalha(const std::string& tipo, const rtl::Variant& idAnexo);

// The file at `caminho` written into ARQUIVO of the row of `tabela` whose
// `chave` is `id` (a file that cannot be read raises).
void GravaConteudoAnexo(const char* tabela, const char* chave, const rtl::Variant& id, const std::string& caminho);

}  // namespace payables_detail
