#include <gtest/gtest.h>

#include <unistd.h>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"

using namespace rtl;

namespace {

std::vector<std::string> ItemsOf(const TStringList& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
    return v;
}

using V = std::vector<std::string>;

}  // namespace

TEST(StringList, EditingAndBounds) {
    TStringList l{"a", "b"};
    EXPECT_EQ(l.Add("c"), 2);
    l.Insert(0, "z");
    l.Delete(1);
    EXPECT_EQ(ItemsOf(l), (V{"z", "b", "c"}));
    l.Exchange(0, 2);
    l.Move(0, 1);
    EXPECT_EQ(ItemsOf(l), (V{"b", "c", "z"}));
    EXPECT_EQ(l.IndexOf("C"), 1);  // case-insensitive by default
    l.CaseSensitive = true;
    EXPECT_EQ(l.IndexOf("C"), -1);
    EXPECT_THROW(l.Strings(3), EListError);
    EXPECT_THROW(l.Delete(-1), EListError);
    EXPECT_THROW(l.Insert(5, "x"), EListError);
    int obj = 0;
    l.AddObject("o", &obj);
    EXPECT_EQ(l.Objects(3), &obj);
    l.AddStrings(l);
    EXPECT_EQ(l.Count(), 8);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, TextUsesCrLfAndSplitsAnyBreak) {
    TStringList l;
    l.SetText("a\r\nb\nc\r\r\nd\n");
    EXPECT_EQ(ItemsOf(l), (V{"a", "b", "c", "", "d"}));
    EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\n\r\nd\r\n");
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.Text(), "");
    l.LineBreak = "\n";
    l.SetText("x");
    EXPECT_EQ(l.Text(), "x\n");
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
    TStringList l{"a", "b c", "d,e", "f\"g", "", "ação"};
    EXPECT_EQ(l.CommaText(), "a,\"b c\",\"d,e\",\"f\"\"g\",,ação");
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(ItemsOf(back), ItemsOf(l));
    TStringList one{""};
    EXPECT_EQ(one.CommaText(), "\"\"");
    back.SetCommaText(one.CommaText());
    EXPECT_EQ(ItemsOf(back), (V{""}));

    struct Case {
        const char* text;
        V want;
    } cases[] = {
        {"a b,c", {"a", "b", "c"}},
        {"  a , b  ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"x y\",z", {"x y", "z"}},
        {"\"unterminated", {"unterminated"}},
        {"\"a\"b", {"a", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TStringList p;
        p.SetCommaText(c.text);
        EXPECT_EQ(ItemsOf(p), c.want) << c.text;
    }
}

TEST(StringList, DelimitedTextWithStrictDelimiter) {
    TStringList l;
    l.Delimiter = ';';
    l.QuoteChar = '\'';
    l.SetDelimitedText("a b;'c;d';e");
    EXPECT_EQ(ItemsOf(l), (V{"a", "b", "c;d", "e"}));
    l.StrictDelimiter = true;
    l.SetDelimitedText(" a b ;c;;");
    EXPECT_EQ(ItemsOf(l), (V{" a b ", "c", "", ""}));
    // Strict: blanks no longer force quotes, but delimiters and quotes still do.
    TStringList w{"a b", "c;d", "e'f"};
    w.Delimiter = ';';
    w.QuoteChar = '\'';
    w.StrictDelimiter = true;
    EXPECT_EQ(w.DelimitedText(), "a b;'c;d';'e''f'");
    w.StrictDelimiter = false;
    EXPECT_EQ(w.DelimitedText(), "'a b';'c;d';'e''f'");
    EXPECT_EQ(w.Delimiter, ';');  // CommaText leaves the options alone
    w.CommaText();
    EXPECT_EQ(w.QuoteChar, '\'');
}

TEST(StringList, NamesAndValues) {
    TStringList l{"Host=127.0.0.1", "Porta=8080", "solto", "Vazio="};
    EXPECT_EQ(l.Values("host"), "127.0.0.1");
    EXPECT_EQ(l.Values("nada"), "");
    EXPECT_EQ(l.Names(1), "Porta");
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.ValueFromIndex(0), "127.0.0.1");
    EXPECT_EQ(l.ValueFromIndex(2), "");
    EXPECT_EQ(l.ValueFromIndex(-1), "");
    EXPECT_EQ(l.IndexOfName("PORTA"), 1);
    EXPECT_EQ(l.IndexOfName("solto"), -1);
    l.SetValues("Porta", "9090");
    l.SetValues("Novo", "a=b");
    EXPECT_EQ(l.Values("Novo"), "a=b");
    l.SetValues("Host", "");
    EXPECT_EQ(ItemsOf(l), (V{"Porta=9090", "solto", "Vazio=", "Novo=a=b"}));
    l.SetValueFromIndex(0, "1");
    EXPECT_EQ(l[0], "Porta=1");
    l.SetValueFromIndex(0, "");
    EXPECT_EQ(l.Count(), 3);
}

TEST(StringList, SortedWithDuplicates) {
    TStringList l;
    l.SetSorted(true);
    for (const char* s : {"pera", "Banana", "ação", "abacaxi", "banana"}) l.Add(s);
    EXPECT_EQ(ItemsOf(l), (V{"abacaxi", "ação", "Banana", "pera"}));  // dupIgnore, case-insensitive
    int i = -1;
    EXPECT_TRUE(l.Find("PERA", i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(l.Find("c", i));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(l.IndexOf("banana"), 2);
    EXPECT_THROW(l.Insert(0, "x"), EListError);
    EXPECT_THROW(l.SetStrings(0, "x"), EListError);

    l.Duplicates = TDuplicates::dupError;
    EXPECT_THROW(l.Add("Pera"), EListError);
    l.Duplicates = TDuplicates::dupAccept;
    l.Add("Pera");
    EXPECT_EQ(l.Count(), 5);

    TStringList u{"c", "a", "b"};
    u.SetSorted(true);
    EXPECT_EQ(ItemsOf(u), (V{"a", "b", "c"}));
    TStringList n{"10", "9", "100"};
    n.CustomSort([](const TStringList& s, int a, int b) { return std::stoi(s[a]) - std::stoi(s[b]); });
    EXPECT_EQ(ItemsOf(n), (V{"9", "10", "100"}));
}

TEST(StringList, FileRoundTrip) {
    const std::string dir = GetTempDir() + "rtl_sl_" + std::to_string(::getpid()) + "/";
    ASSERT_TRUE(ForceDirectories(dir));
    TStringList l{"linha ação", "", "€"};
    l.SaveToFile(dir + "a.txt");
    EXPECT_EQ(ReadFileText(dir + "a.txt"), "linha ação\r\n\r\n€\r\n");
    TStringList r;
    r.LoadFromFile(dir + "a.txt");
    EXPECT_TRUE(r == l);
    WriteFileText(dir + "bom.txt", "\xEF\xBB\xBFum\ndois");
    r.LoadFromFile(dir + "bom.txt");
    EXPECT_EQ(ItemsOf(r), (V{"um", "dois"}));
    EXPECT_THROW(r.LoadFromFile(dir + "missing.txt"), EFOpenError);
    EXPECT_THROW(l.SaveToFile(dir + "no/such/dir.txt"), Exception);
    DeleteFile(dir + "a.txt");
    DeleteFile(dir + "bom.txt");
    ::rmdir(dir.c_str());
}
