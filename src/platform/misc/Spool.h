#pragma once
// Hands a file to the print system through lp, as an argument vector
// (no shell): `lp [-d printer] -n copies [-o raw] -- file`. An empty printer
// takes the system's default queue. Throws rtl::EInOutError on failure.
#include <functional>
#include <string>

namespace misc {

void SpoolFile(const std::string& printer, const std::string& file, int copies, bool raw);

// Spools what `write` puts into a fresh temporary file (removed afterwards).
void SpoolTempFile(const std::string& printer, int copies, bool raw,
                   const std::function<void(const std::string& file)>& write);

}  // namespace misc
