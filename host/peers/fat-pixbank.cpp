// fat-pixbank: the bank's PIX API on 127.0.0.1, for tests and the demo.
#include "lib/Program.h"
#include "pixbank/PixBank.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-pixbank", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<pixbank::PixBank>(s, db);
    });
}
