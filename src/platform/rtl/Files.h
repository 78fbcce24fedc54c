#pragma once
// Files and paths. Paths use '/', but '\\' in names coming from the database
// or from Windows-era settings is accepted as a separator too.
#include <string>
#include <string_view>

namespace rtl {

constexpr char PathDelim = '/';

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
bool ForceDirectories(std::string_view path);  // false when it cannot be made
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
std::string ExtractFilePath(std::string_view path);  // with the trailing delimiter
std::string ExtractFileDir(std::string_view path);   // without it
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);   // ".txt", "" when none
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

// The temporary folder (TMPDIR or /tmp), with the trailing delimiter.
std::string GetTempDir();
// The folder of the host executable, with the trailing delimiter; tests may
// point it elsewhere. INI files "beside the host executable" live here.
std::string ApplicationDir();
void SetApplicationDir(std::string dir);  // "" restores the real one

std::string ReadFileText(const std::string& path);                 // EFOpenError when missing
void WriteFileText(const std::string& path, std::string_view data);  // atomic replace

}  // namespace rtl
