#pragma once
// Hands a file to the print system through lp, as an argument vector
// (no shell): `lp [-d printer] -n copies [-o raw] -- file`. An empty printer
// takes the system's default queue. Throws rtl::EInOutError on failure.
#include <functional>
#include <string>
#include <vector>

namespace misc {

void SpoolFile(const std::string& printer, const std::string& file, int copies, bool raw);

// Spools what `write` puts into a fresh temporary file (removed afterwards).
void SpoolTempFile(const std::string& printer, int copies, bool raw,
                   const std::function<void(const std::string& file)>& write);

// The print system's queues in its order (`lpstat -e`); none when it has
// none or cannot be asked. Tests put a list of their own in its place.
std::vector<std::string> InstalledPrinters();
void SetInstalledPrinters(std::function<std::vector<std::string>()> provider);  // empty: the print system's

}  // namespace misc
