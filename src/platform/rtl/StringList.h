#pragma once
// Delphi TStringList. Properties with side effects are a getter named as the
// property and a Set... setter; plain options are public members.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {


enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines);
    virtual ~TStringList() = default;

    // Options (no side effect until used).
    char Delimiter = ',';
    char QuoteChar = '"';
    char NameValueSeparator = '=';
    bool StrictDelimiter = false;
    bool CaseSensitive = false;
    std::string LineBreak = "\r\n";
    TDuplicates Duplicates = TDuplicates::dupIgnore;  // only consulted when Sorted

    int Count() const { return int(items_.size()); }
    const std::string& Strings(int index) const;  // EListError out of range
    void SetStrings(int index, std::string s);
    const std::string& operator[](int index) const { return Strings(index); }
    void* Objects(int index) const;
    void SetObjects(int index, void* obj);

    int Add(std::string s);
    int AddObject(std::string s, void* obj);
    void Append(std::string s) { Add(std::move(s)); }
    void AddStrings(const TStringList& other);
    void Insert(int index, std::string s);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Assign(const TStringList& other);

    int IndexOf(std::string_view s) const;  // case rules of CaseSensitive
    int IndexOfName(std::string_view name) const;
    bool Find(std::string_view s, int& index) const;  // sorted lists only

    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    void Sort();
    void CustomSort(int (*compare)(const TStringList&, int, int));

    // Text: lines joined with LineBreak (each line terminated); the setter
    // splits on CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);

    std::string Names(int index) const;
    std::string Values(std::string_view name) const;
    void SetValues(std::string_view name, std::string_view value);  // "" deletes the line
    std::string ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, std::string_view value);

    void LoadFromFile(const std::string& path);  // EFOpenError when missing; UTF-8 BOM stripped
    void SaveToFile(const std::string& path) const;

    bool operator==(const TStringList& o) const;

protected:
    virtual void Changed() {}

private:
    struct Item {
        std::string s;
        void* obj = nullptr;
    };
    int Compare(std::string_view a, std::string_view b) const;
    int InsertSorted(Item item);
    std::vector<Item> items_;
    bool sorted_ = false;
};

using TStrings = TStringList;

}  // namespace rtl
