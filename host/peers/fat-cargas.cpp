// fat-cargas: the outside cargo system on 127.0.0.1, for tests and the demo.
#include "cargas/Cargas.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-cargas", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<cargas::Cargas>(s, db);
    });
}
