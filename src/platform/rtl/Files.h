#pragma once
// Files and paths. Paths use '/', but '\\' in names coming from the database
// or from Windows-era settings is accepted as a separator too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
// A folder of this process alone inside the temporary folder (mode 0700,
// made on first use and again when it is gone or TMPDIR changed), with the
// trailing delimiter: files the program writes there under fixed names can
// be neither raced by other users nor overwritten by a second instance.
// The folders go with their contents when the process that made them ends
// normally (exit or return from main) or by SIGTERM, SIGHUP or SIGINT where
// the program handles none of these itself. Raises EFCreateError when it
// cannot be made.
std::string PrivateTempDir();
// The user's own temporary folder, which outlives the process, with the
// trailing delimiter: TMPDIR when the user set it, otherwise UserTempDirIn
// of /tmp. For files one user keeps under fixed names from one session to
// the next, which in the shared /tmp another user could own or plant.
std::string UserTempDir();
// The folder "faturamento-usuario-" + the user id inside `parent`, with the
// trailing delimiter, made 0700 on first use. Raises EFCreateError when it
// cannot be made, or when what is there is not a folder of this user that
// no one else can reach.
std::string UserTempDirIn(std::string_view parent);
// The shared parent UserTempDir uses without TMPDIR in place of /tmp ("" for
// /tmp again): a test's own folder standing for the shared one.
void SetUserTempParent(std::string_view parent);
// The private folders stay after this process ends: a program that names a
// file in one to its caller, who reads it once the program is gone.
void KeepPrivateTempDir();
// What the end of the process does to the private folders, done now by a
// library about to be unloaded while its program goes on: the folders go
// (unless kept) and SIGTERM, SIGHUP and SIGINT get back the handlers they
// had before the folders', where nobody replaced those since.
void ReleasePrivateTempDirs();
// The folder of the host executable, with the trailing delimiter; tests may
// point it elsewhere. INI files "beside the host executable" live here.
std::string ApplicationDir();
void SetApplicationDir(std::string dir);  // "" restores the real one

// ---- folder listing -----------------------------------------------------------
// File attributes of a search, as Delphi numbers them.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;  // names starting with '.'
constexpr int faSysFile = 0x04;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

// Whether a name matches a Windows-style mask ("*.xml", "NF?-*.*"): '*' any
// run of characters, '?' one character, letters compared without case, as
// the plants' Windows folders did; "*.*" and "*" match every name.
bool MatchesMask(std::string_view name, std::string_view mask);

struct TSearchRec {
    std::string Name;  // the entry's name, without its folder
    int64_t Size = 0;
    int Attr = 0;
    double Time = 0;  // last change as a TDateTime
    // The rest of the listing, for FindNext.
    std::shared_ptr<void> FindHandle;
};

// A folder's entries whose names match the mask of `path` ("/in/*.xml"; a
// path without mask lists one name), in name order (letters without case,
// then bytes), so a scan is the same on every run. Plain files always
// qualify; folders, hidden and system entries only when `attr` names them;
// "." and ".." are never listed. 0 when one was found, else an error number.
int FindFirst(std::string_view path, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
// The names FindFirst would give, at once.
std::vector<std::string> ListFolder(std::string_view path, int attr = 0);

std::string ReadFileText(const std::string& path);                 // EFOpenError when missing
void WriteFileText(const std::string& path, std::string_view data);  // atomic replace
// The mode a file created now gets: 0666 less the process's umask, so a
// file written through a temporary (mkstemp's 0600) ends as open() makes one.
unsigned ModoArquivoNovo();

}  // namespace rtl
