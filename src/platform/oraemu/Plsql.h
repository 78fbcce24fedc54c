#pragma once
// The anonymous PL/SQL block interpreter behind Engine::Execute.
#include <string_view>

#include "oraemu/Engine.h"

namespace oraemu::plsql {

// True when the statement is an anonymous block (BEGIN ... / DECLARE ...).
bool IsBlock(std::string_view sql);

// Runs one anonymous block; output binds are written back into params.
// Errors surface as EOracleError.
void RunBlock(Engine& engine, std::string_view block, Params& params);

// Runs a MERGE statement through the interpreter's MERGE; returns the rows
// it updated and inserted.
int64_t RunMerge(Engine& engine, std::string_view statement, Params& params);

// Runs a trigger's body (an anonymous block) inside the statement that fired
// it; see plsql/Interpreter.h.
void RunTriggerBody(Engine& engine, std::string_view block, Params& params, const std::string& trigger);

}  // namespace oraemu::plsql
