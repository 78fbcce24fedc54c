#pragma once
// Hands a file to the print system through lp, as an argument vector
// (no shell): `lp [-d printer] -n copies [-o raw] [-o media=...] -- file`. An
// empty printer takes the system's default queue. Throws rtl::EInOutError on
// failure.
#include <functional>
#include <string>
#include <vector>

namespace misc {

// `media` is the job's paper ("Custom.180x180mm", "A4"); empty leaves it to
// the queue's default. A printer's paper form (below) is not added here: a
// job whose pages were laid out on the form carries it as its own media,
// and a job with pages of another size keeps theirs.
void SpoolFile(const std::string& printer, const std::string& file, int copies, bool raw,
               const std::string& media = "");

// The media option for a sheet of that size: the common paper names (A3,
// A4, A5, Letter, Legal, either way round, to the nearest millimetre), else
// "Custom.WxHmm".
std::string MediaOfSize(double widthMm, double heightMm);

// Paper forms kept per printer for this process, as a spooler keeps them:
// defining one replaces a form of that name on that printer and makes it
// the printer's paper, the sheet the layouts printed next are laid out on.
void DefinePaperForm(const std::string& printer, const std::string& name, int widthMm, int heightMm);
// Makes a form defined on the printer its paper; false when it has none of
// that name.
bool SelectPaperForm(const std::string& printer, const std::string& name);
// The printer's paper as a media option ("Custom.180x180mm"); empty when
// no form was made its own.
std::string PaperMedia(const std::string& printer);
// The size of that paper; false when no form was made the printer's own.
bool PaperFormSize(const std::string& printer, int& widthMm, int& heightMm);
void ClearPaperForms();

// Spools what `write` puts into a fresh temporary file (removed afterwards),
// on `media` as SpoolFile.
void SpoolTempFile(const std::string& printer, int copies, bool raw,
                   const std::function<void(const std::string& file)>& write, const std::string& media = "");

// The print system's queues in its order (`lpstat -e`); none when it has
// none or cannot be asked. Tests put a list of their own in its place.
std::vector<std::string> InstalledPrinters();
void SetInstalledPrinters(std::function<std::vector<std::string>()> provider);  // empty: the print system's

// The jobs waiting in the printer's queue (`lpstat -o`; the default queue
// for an empty name); 0 when the print system cannot be asked.
int QueuedJobs(const std::string& printer);
// Half a second, then half a second more while the queue holds jobs, at
// most `maxMs` in all.
void WaitForQueue(const std::string& printer, int maxMs = 60000);

}  // namespace misc
