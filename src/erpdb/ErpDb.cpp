#include "erpdb/ErpDb.h"

#include <filesystem>

#include "erpdb/routines/Routines.h"
#include "oraemu/Engine.h"

namespace erpdb {

void CreateSchema(oraemu::Engine& engine) {
    for (const SchemaFile& file : SchemaFiles()) {
        try {
            engine.ExecuteScript(file.Text);
        } catch (const oraemu::EOracleError& e) {
            // Keep the Oracle code so callers can still tell errors apart.
            std::string text = e.Message();
            if (text.rfind("ORA-", 0) == 0 && text.size() > 11 && text[9] == ':') text.erase(0, 11);
            throw oraemu::EOracleError(e.Code(), std::string(file.Name) + ": " + text);
        }
    }
}

void RegisterRoutines() {
    routines::RegisterKorva();
    routines::RegisterPkgKorva();
    routines::RegisterPkgRpl();
    routines::RegisterPkgErro();
    routines::RegisterPkgInconsistenciaContabil();
    routines::RegisterPkgProdutoOrigemCombustivel();
    routines::RegisterPkgTituloPagar();
    routines::RegisterPkgTituloReceber();
    routines::RegisterKorvaMat();
    routines::RegisterPkgNotaSaida();
}

std::unique_ptr<oraemu::Engine> CreateDatabase(const std::string& path, const std::string& user) {
    RegisterRoutines();
    auto engine = oraemu::Engine::Open(path, user);
    CreateSchema(*engine);
    return engine;
}

std::unique_ptr<oraemu::Engine> OpenDatabase(const std::string& path, const std::string& user) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path == ":memory:") return CreateDatabase(path, user);
    if (fs::exists(path, ec)) {
        RegisterRoutines();
        return oraemu::Engine::Open(path, user);
    }
    try {
        return CreateDatabase(path, user);
    } catch (...) {
        // A half-created database would pass for a complete one next time.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
        throw;
    }
}

}  // namespace erpdb
