#pragma once
// The ERP database as the module sees it: the schema of the ERP's tables,
// views and sequences, and the C++ stand-ins of its stored routines, on the
// embedded engine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oraemu {
class Engine;
}

namespace erpdb {

// One schema file (Oracle DDL), embedded at build time.
struct SchemaFile {
    std::string_view Name;  // "KORVA_VEN/ROMANEIO.sql"
    std::string_view Text;
};

// The embedded schema files (one table, view or sequence each), in name order.
const std::vector<SchemaFile>& SchemaFiles();

// Creates every table, view and sequence of the ERP schema in a database
// that does not have them yet. Errors name the file.
void CreateSchema(oraemu::Engine& engine);
// The same over the given files, in their order: tables and sequences, then
// the files that only alter a table, then the views, then the triggers. The columns an ALTER
// TABLE ... ADD gives a table that a file creates go into its CREATE TABLE
// in the places they would take.
void CreateSchema(oraemu::Engine& engine, const std::vector<SchemaFile>& files);

// Registers the stand-ins of the ERP's stored packages and functions with the
// engine's routine registry. Safe to call any number of times.
void RegisterRoutines();

// A new database at `path` (a file or ":memory:") with the schema created and
// the routines registered; `user` becomes the session's USER. An in-memory
// database is made by CopyDatabase, and so is a file when the process has
// built the schema for `user` already; otherwise a file is built in place.
std::unique_ptr<oraemu::Engine> CreateDatabase(const std::string& path, const std::string& user);

// The same, copied from the schema the process built in memory for `user`
// on its first call (built again when routines its views call were
// registered differently since), for processes that make many databases.
std::unique_ptr<oraemu::Engine> CopyDatabase(const std::string& path, const std::string& user);

// Opens the database at `path`, creating it with the schema when the file does
// not exist yet (":memory:" is always new). Routines are registered. When the
// setting FAT_DBLINK_MASTER names a file, that file is the master database
// of the link MASTER (AttachMaster).
std::unique_ptr<oraemu::Engine> OpenDatabase(const std::string& path, const std::string& user);

// Attaches the head office's database at `path` as the link MASTER of the
// engine, creating it with the ERP schema when the file does not exist yet.
// Tables and stored functions named "@master" then reach it.
void AttachMaster(oraemu::Engine& engine, const std::string& path);

}  // namespace erpdb
