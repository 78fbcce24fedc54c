#pragma once
// Text files as the text-mode layouts write them: a file variable assigned
// to a name, rewritten, written line by line and closed (AssignFile,
// Rewrite, Writeln, CloseFile). Lines end in CR LF and are written in the
// ANSI code page, so the printer control codes a layout writes reach the
// printer as bytes. A printer device ("PRN", "LPT1", "COM2") in place of a
// file name collects what is written and sends it to that port on close.
// The preview shows such a file as the pages it prints.
#include <cstdio>
#include <string>
#include <string_view>

#include "rdprint/Job.h"

namespace rdprint {

class TRDprint;

class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();  // an open file is closed; errors are dropped here

    // The name used by the next Rewrite or Append; '\\' in it is a folder
    // separator. The file may not be open.
    void Assign(std::string_view nome);
    // Creates the file anew (empty), closing it first when it is open.
    void Rewrite();
    // Opens the file for writing at its end, creating it when missing.
    void Append();
    void Write(std::string_view texto);
    void Writeln(std::string_view texto = {});
    // Closes the file; for a printer device, sends what was written.
    void Close();
    // The bytes the open file holds (for a device, what it has collected),
    // and a cut back to such a size: what a failed document wrote after
    // that point is dropped before the rest goes to the printer.
    long long Tamanho();
    void Corta(long long tamanho);

    bool Aberto() const { return aberto_; }
    const std::string& Nome() const { return nome_; }
    // The port a device name stands for ("PRN" is "LPT1"); "" for a file.
    static std::string PortaDoDispositivo(std::string_view nome);

private:
    void Abre(const char* modo);
    std::string nome_;
    std::string porta_;    // set while a device is open
    std::string buffer_;   // what goes to the device
    std::FILE* arquivo_ = nullptr;
    bool aberto_ = false;
};

// The run time's names for the same operations.
void AssignFile(TextFile& F, std::string_view nome);
void Rewrite(TextFile& F);
void Append(TextFile& F);
void Write(TextFile& F, std::string_view texto);
void Writeln(TextFile& F, std::string_view texto = {});
void CloseFile(TextFile& F);

// The text a layout wrote (ANSI bytes) as print pages of `linhas` lines and
// `colunas` columns: a form feed or a full page starts the next page, printer
// control codes take no place on the page.
TJob JobDoTexto(std::string_view bytes, int linhas, int colunas);
// Copies a text file to a printer port or queue unchanged, as "type file >
// PRN" does ("PRN" and "LPTn" are the parallel ports, another name a queue);
// EFOpenError when the file is missing.
void ImprimeArquivoTexto(const std::string& arquivo, const std::string& porta = "PRN", int copias = 1);
// Shows a text file in the printer's preview window, paged by the printer's
// page size; its "Imprimir" sends the file unchanged to the printer's port.
void VisualizaArquivoTexto(TRDprint& impressora, const std::string& arquivo);

}  // namespace rdprint
