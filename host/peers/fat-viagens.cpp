// fat-viagens: the trip-monitoring providers on 127.0.0.1, for tests and the demo.
#include "viagens/Viagens.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-viagens", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<viagens::Viagens>(s, db);
    });
}
