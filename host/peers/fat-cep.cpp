// fat-cep: the postal-code service on 127.0.0.1, for tests and the demo.
#include "cep/Cep.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-cep", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<cep::Cep>(s, db);
    });
}
