#pragma once
// Runs a parsed anonymous block against an engine.
#include "oraemu/Engine.h"
#include "oraemu/plsql/Ast.h"

namespace oraemu::plsql {

// Runs the program; the caller's binds are read and written in `params`.
// An unhandled exception undoes what the block did since it started (work it
// committed stays committed) and surfaces as EOracleError with the line.
void Run(Engine& engine, const Program& program, Params& params);

// Runs a program that wraps one SQL statement the engine hands over (MERGE):
// the same atomicity, errors without a PL/SQL line; returns the rows touched.
int64_t RunStatement(Engine& engine, const Program& program, Params& params);

// Runs a trigger's body inside the statement that fired it: no transaction
// of its own, ORA-04092 for COMMIT and ROLLBACK, and an unhandled error
// raised with the trigger named (ORA-06512, ORA-04088).
void RunTrigger(Engine& engine, const Program& program, Params& params, const std::string& trigger);

}  // namespace oraemu::plsql
