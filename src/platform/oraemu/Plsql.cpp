#include "oraemu/Plsql.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "oraemu/plsql/Ast.h"
#include "oraemu/plsql/Interpreter.h"
#include "rtl/Strings.h"

namespace oraemu::plsql {

namespace {

// The module runs the same block texts again and again (one per loading
// list, per box...): parse each text once.
std::shared_ptr<const Program> Parsed(std::string_view block) {
    static std::mutex mu;
    static std::map<std::string, std::shared_ptr<const Program>, std::less<>> cache;
    {
        std::lock_guard<std::mutex> lock(mu);
        auto it = cache.find(block);
        if (it != cache.end()) return it->second;
    }
    auto prog = Parse(block);
    std::lock_guard<std::mutex> lock(mu);
    if (cache.size() >= 512) cache.clear();  // texts built with literals must not pile up
    cache.emplace(std::string(block), prog);
    return prog;
}

}  // namespace

bool IsBlock(std::string_view sql) {
    // Every statement passes here: look at the first word only.
    size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            size_t e = sql.find('\n', i);
            i = e == std::string_view::npos ? sql.size() : e;
        } else if (sql.compare(i, 2, "/*") == 0) {
            size_t e = sql.find("*/", i + 2);
            if (e == std::string_view::npos) return false;
            i = e + 2;
        } else {
            break;
        }
    }
    size_t j = i;
    while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
    std::string_view w = sql.substr(i, j - i);
    return rtl::SameText(w, "BEGIN") || rtl::SameText(w, "DECLARE");
}

void RunBlock(Engine& engine, std::string_view block, Params& params) {
    auto prog = Parsed(block);
    Run(engine, *prog, params);
}

void RunTriggerBody(Engine& engine, std::string_view block, Params& params, const std::string& trigger) {
    auto prog = Parsed(block);
    RunTrigger(engine, *prog, params, trigger);
}

int64_t RunMerge(Engine& engine, std::string_view statement, Params& params) {
    std::string_view text = statement;
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
        text.remove_suffix(1);
    auto prog = Parsed("BEGIN " + std::string(text) + ";\nEND;");
    return RunStatement(engine, *prog, params);
}

}  // namespace oraemu::plsql
