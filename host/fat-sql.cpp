// fat-sql: the sqlplus of the embedded database.
//
//   fat-sql FILE STATEMENT     runs one statement or PL/SQL block
//   fat-sql -f SCRIPT FILE     runs a script
//   fat-sql FILE               runs the script read from standard input
//
// FILE is created with the ERP schema when it does not exist; the session's
// user is the schema owner KORVA. Rows are printed
// as a line of column names and then one line per row, columns separated by
// '|'. The first error prints its ORA- text and ends the run with exit code 1.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "oraemu/Translator.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"

namespace {

int Usage() {
    std::cerr << "uso: fat-sql ARQUIVO [COMANDO]\n"
                 "     fat-sql -f SCRIPT ARQUIVO\n";
    return 2;
}

void Print(const oraemu::ExecResult& r) {
    if (!r.HasResultSet) return;
    for (size_t i = 0; i < r.Columns.size(); ++i) std::cout << (i ? "|" : "") << r.Columns[i].Name;
    std::cout << '\n';
    for (const auto& row : r.Rows) {
        for (size_t i = 0; i < row.size(); ++i) std::cout << (i ? "|" : "") << rtl::VarToStr(row[i]);
        std::cout << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string user = "KORVA";
    std::string script, file, statement;
    bool haveScript = false, haveStatement = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-f" && i + 1 < argc) {
            script = argv[++i];
            haveScript = true;
        } else if (a == "-h" || a == "--help" || (a.size() > 1 && a[0] == '-' && positional.empty())) {
            return Usage();
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty() || positional.size() > 2 || (haveScript && positional.size() == 2)) return Usage();
    file = positional[0];
    if (positional.size() == 2) {
        statement = positional[1];
        haveStatement = true;
    }

    try {
        std::vector<std::string> statements;
        if (haveStatement) {
            // A statement typed with its closing ';' (or a block with its '/').
            statements = oraemu::SplitScript(statement);
        } else {
            std::string text;
            if (haveScript) {
                std::ifstream in(script, std::ios::binary);
                if (!in) {
                    std::cerr << "fat-sql: não foi possível ler " << script << '\n';
                    return 1;
                }
                text.assign(std::istreambuf_iterator<char>(in), {});
            } else {
                text.assign(std::istreambuf_iterator<char>(std::cin), {});
            }
            statements = oraemu::SplitScript(text);
        }
        auto engine = erpdb::OpenDatabase(file, user);
        for (const auto& sql : statements) Print(engine->Execute(sql));
    } catch (const rtl::Exception& e) {
        std::cout.flush();
        std::cerr << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "fat-sql: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
