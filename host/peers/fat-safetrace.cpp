// fat-safetrace: the meat-traceability service on 127.0.0.1, for tests and the demo.
#include "lib/Program.h"
#include "safetrace/SafeTrace.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-safetrace", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<safetrace::SafeTrace>(s, db);
    });
}
