/*
 * Reads and edits an INI file through a list of its lines held in memory, so comments, blank lines
 * and unreadable lines survive a rewrite. Reading methods first call Refresh, which loads the file
 * again when its stamp differs, and then look up sections and keys by index. Writing methods
 * refresh too, change the list and call Save, which puts the whole file out and takes its new
 * stamp. Indexes from FindSection and FindKey hold until the next Refresh or change of the list,
 * so each operation looks them up afresh.
 */
#include "rtl/IniFile.h"

#include <sys/stat.h>

#include <vector>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace rtl {

namespace {

// One line of the file. Save writes text, while name and value serve lookups, so a change must
// build a new Line through Classify to keep the three in step.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string text;  // as in the file
    std::string name;  // section name or key, trimmed
    std::string value;  // trimmed
};

// Sorts a line by its first character after trimming. "[Main]" is a section named "Main"; " Port =
// 80 " is a key "Port" with value "80". Comments, blank lines, a "[" without "]" and text without
// "=" stay Other.
Line Classify(std::string text) {
    Line l;
    const std::string t = Trim(text);
    if (!t.empty() && t[0] == '[') {
        // The last "]" closes the name, so "[a]b]" names "a]b", and what follows that bracket is
        // left out of the name.
        const size_t e = t.rfind(']');
        if (e != std::string::npos) {
            l.kind = Line::Section;
            l.name = Trim(std::string_view(t).substr(1, e - 1));
        }
    } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
        // The first "=" splits the line, so a value may hold more of them: "Url=a=b" has the value
        // "a=b".
        const size_t eq = t.find('=');
        if (eq != std::string::npos) {
            l.kind = Line::Key;
            l.name = Trim(std::string_view(t).substr(0, eq));
            l.value = Trim(std::string_view(t).substr(eq + 1));
        }
    }
    l.text = std::move(text);
    return l;
}

// A value written between matching quotes reads without them.
std::string Unquote(const std::string& v) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

struct TIniFile::Impl {
    std::string fileName;
    std::vector<Line> lines;
    std::string lineBreak = "\r\n";
    // What the lines were read from, to notice changes made by others.
    bool loaded = false;
    // Size, inode and modification time form the stamp. The inode tells a file put in place by a
    // rename from the old one, even at equal size and time. A size of -1 means the file was not
    // there.
    struct timespec mtime {};
    off_t size = -1;
    ino_t inode = 0;

    void Refresh() {
        struct stat st {};
        if (::stat(fileName.c_str(), &st) != 0) {
            // A file that was there and has gone empties the list. Lines stay when no file had
            // been seen before.
            if (loaded && size != -1) lines.clear();
            size = -1;
            loaded = true;
            return;
        }
        // An unchanged stamp skips the read, so a run of lookups costs one stat each.
        if (loaded && st.st_size == size && st.st_ino == inode && st.st_mtim.tv_sec == mtime.tv_sec &&
            st.st_mtim.tv_nsec == mtime.tv_nsec)
            return;
        std::string data;
        try {
            data = ReadFileText(fileName);
        } catch (const EFOpenError&) {
            data.clear();
        }
        // A UTF-8 byte order mark would hide a "[" at the start of the first line. Save does not
        // write it back.
        if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
        lines.clear();
        // A file with any CRLF, or with no LF at all, is saved with CRLF; one with bare LF keeps
        // LF. Mixed breaks become CRLF throughout.
        lineBreak = data.find("\r\n") != std::string::npos || data.find('\n') == std::string::npos ? "\r\n" : "\n";
        size_t i = 0;
        while (i < data.size()) {
            const size_t start = i;
            while (i < data.size() && data[i] != '\r' && data[i] != '\n') ++i;
            lines.push_back(Classify(data.substr(start, i - start)));
            // CR, LF and CRLF each end one line. Taking CR and then LF keeps CRLF from yielding an
            // extra blank line.
            if (i < data.size() && data[i] == '\r') ++i;
            if (i < data.size() && data[i] == '\n') ++i;
        }
        // The stamp comes from the stat made before the read, so a change that lands in between
        // still differs from it at the next access.
        mtime = st.st_mtim;
        size = st.st_size;
        inode = st.st_ino;
        loaded = true;
    }

    void Save() {
        std::string out;
        // The last line gets a break too, even if the file had none there.
        for (const auto& l : lines) out += l.text + lineBreak;
        try {
            WriteFileText(fileName, out);
        } catch (const Exception& e) {
            throw EInOutError("Unable to write to " + fileName + ": " + e.Message());
        }
        loaded = false;  // take the new stamp on the next access
        Refresh();
    }

    // Index of the section header, or -1.
    int FindSection(std::string_view section) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == Line::Section && AnsiSameText(lines[i].name, section)) return int(i);
        return -1;
    }

    // One past the last line of the section that starts at header h.
    size_t SectionEnd(int h) const {
        size_t i = size_t(h) + 1;
        while (i < lines.size() && lines[i].kind != Line::Section) ++i;
        return i;
    }

    // Looks in the first section of that name, and the first matching key wins. Returns an index
    // into lines, or -1 when the section or key is missing.
    int FindKey(std::string_view section, std::string_view ident) const {
        const int h = FindSection(section);
        if (h < 0) return -1;
        const size_t end = SectionEnd(h);
        for (size_t i = size_t(h) + 1; i < end; ++i)
            if (lines[i].kind == Line::Key && AnsiSameText(lines[i].name, ident)) return int(i);
        return -1;
    }
};

// The file is not touched here; the first read or write loads it.
TIniFile::TIniFile(std::string fileName) : impl_(std::make_unique<Impl>()) { impl_->fileName = std::move(fileName); }

// Defined where Impl is complete, which unique_ptr needs in order to delete it.
TIniFile::~TIniFile() = default;

const std::string& TIniFile::FileName() const { return impl_->fileName; }

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
    impl_->Refresh();
    const int k = impl_->FindKey(section, ident);
    return k < 0 ? std::string(def) : Unquote(impl_->lines[size_t(k)].value);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const {
    // A missing key reads as empty text, which is no integer, so def covers absent, malformed and
    // out-of-range values alike. "$1F" reads as 31.
    std::string s = ReadString(section, ident, "");
    return StrToIntDef(s, def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
    // Any nonzero integer is true. Words such as "True" are no integers and give def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) const {
    const std::string s = ReadString(section, ident, "");
    return s.empty() ? def : StrToFloatDef(s, def);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    Impl& d = *impl_;
    // Changes made by others are taken in first, as Save rewrites the whole file from the list.
    d.Refresh();
    const std::string text = std::string(ident) + "=" + std::string(value);
    const int k = d.FindKey(section, ident);
    if (k >= 0) {
        // The key keeps the spelling the file gave it.
        d.lines[size_t(k)] = Classify(d.lines[size_t(k)].name + "=" + std::string(value));
    } else {
        int h = d.FindSection(section);
        if (h < 0) {
            // A new section is parted from earlier text by one blank line, unless the file is
            // empty or already ends in one.
            if (!d.lines.empty() && !Trim(d.lines.back().text).empty()) d.lines.push_back(Classify(""));
            d.lines.push_back(Classify("[" + std::string(section) + "]"));
            d.lines.push_back(Classify(text));
        } else {
            // After the section's last entry, before the blank lines that part it from the next.
            size_t at = d.SectionEnd(h);
            while (at > size_t(h) + 1 && Trim(d.lines[at - 1].text).empty()) --at;
            // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the new key
            // goes in at 2.
            d.lines.insert(d.lines.begin() + long(at), Classify(text));
        }
    }
    d.Save();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

bool TIniFile::SectionExists(std::string_view section) const {
    impl_->Refresh();
    return impl_->FindSection(section) >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    impl_->Refresh();
    return impl_->FindKey(section, ident) >= 0;
}

void TIniFile::ReadSection(std::string_view section, TStringList& idents) const {
    impl_->Refresh();
    // Cleared before the lookup, so a missing section gives an empty list.
    idents.Clear();
    const int h = impl_->FindSection(section);
    if (h < 0) return;
    const size_t end = impl_->SectionEnd(h);
    for (size_t i = size_t(h) + 1; i < end; ++i)
        if (impl_->lines[i].kind == Line::Key) idents.Add(impl_->lines[i].name);
}

void TIniFile::ReadSections(TStringList& sections) const {
    impl_->Refresh();
    sections.Clear();
    for (const auto& l : impl_->lines)
        if (l.kind == Line::Section) sections.Add(l.name);
}

void TIniFile::ReadSectionValues(std::string_view section, TStringList& lines) const {
    impl_->Refresh();
    lines.Clear();
    const int h = impl_->FindSection(section);
    if (h < 0) return;
    const size_t end = impl_->SectionEnd(h);
    for (size_t i = size_t(h) + 1; i < end; ++i) {
        const Line& l = impl_->lines[i];
        if (l.kind == Line::Key) lines.Add(l.name + "=" + Unquote(l.value));
    }
}

void TIniFile::EraseSection(std::string_view section) {
    Impl& d = *impl_;
    d.Refresh();
    bool changed = false;
    // Sections of the same name are erased one by one, with their comments and blank lines. The
    // lookup is repeated because erasing shifts the indexes.
    for (int h = d.FindSection(section); h >= 0; h = d.FindSection(section)) {
        d.lines.erase(d.lines.begin() + h, d.lines.begin() + long(d.SectionEnd(h)));
        changed = true;
    }
    if (changed) d.Save();
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    Impl& d = *impl_;
    d.Refresh();
    const int k = d.FindKey(section, ident);
    if (k < 0) return;
    d.lines.erase(d.lines.begin() + k);
    d.Save();
}

}  // namespace rtl
