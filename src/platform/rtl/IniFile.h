/*
 * Gives access to an INI file by section and key, hiding the parsed lines behind a private
 * implementation. Readers take a default, returned when the key is missing; the typed ones also
 * return it when the text does not convert. The typed writers turn their value into text and go
 * through WriteString.
 */
#pragma once
// Delphi TIniFile: sections and keys, case-insensitive, written through to
// the file on every Write (atomically: a temporary file and a rename).
#include <memory>
#include <string>
#include <string_view>

namespace rtl {

class TStringList;

class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const;

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view ident, int def) const;
    bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
    double ReadFloat(std::string_view section, std::string_view ident, double def) const;

    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);
    void WriteFloat(std::string_view section, std::string_view ident, double value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // The three list readers clear the caller's list before filling it.
    void ReadSection(std::string_view section, TStringList& idents) const;
    void ReadSections(TStringList& sections) const;
    void ReadSectionValues(std::string_view section, TStringList& lines) const;
    void EraseSection(std::string_view section);
    // Does nothing, and leaves the file unwritten, if the key is not found.
    void DeleteKey(std::string_view section, std::string_view ident);

private:
    struct Impl;
    // Const readers can still reload the file, as a const unique_ptr does not make what it points
    // to const.
    std::unique_ptr<Impl> impl_;
};

}  // namespace rtl
