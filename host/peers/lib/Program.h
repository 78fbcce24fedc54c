#pragma once
// The command line every peer program shares:
//
//   PROGRAM [--config FILE] [--db FILE] [--port LISTENER=PORT]... [--ready-file FILE] [--quiet]
//
// --config names the JSON settings (secrets included, so the file, not the
// command line, carries them); --db the SQLite state (":memory:" when not
// given); a listener without --port takes an ephemeral port. When every
// listener accepts connections the program prints one line per listener,
// "PROGRAM LISTENER URL", then "PROGRAM ready", writes the same listener
// lines as "LISTENER=URL" to the ready file, and serves until SIGINT or SIGTERM.
#include <functional>
#include <memory>
#include <string>

namespace peer {

class Runnable;
class Settings;

using ServiceFactory = std::function<std::unique_ptr<Runnable>(const Settings&, const std::string& dbPath)>;

int RunProgram(const std::string& name, int argc, char** argv, const ServiceFactory& make);

}  // namespace peer
