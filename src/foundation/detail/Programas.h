#pragma once
// Starting outside programs (the desktop's file opener, the print spooler)
// from an argument vector, never through a shell.
#include <functional>
#include <string>
#include <vector>

namespace foundation_detail {

// Starts the program (searched on PATH) with the arguments and returns at
// once; false when it could not be started. Tests replace it to see what
// would have run.
using TIniciaPrograma = std::function<bool(const std::vector<std::string>& argumentos)>;
TIniciaPrograma& IniciaPrograma();

}  // namespace foundation_detail
