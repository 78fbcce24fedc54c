// fat-averbacao: the insurer's endorsement service on 127.0.0.1, for tests and the demo.
#include "averbacao/Averbacao.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-averbacao", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<averbacao::Averbacao>(s, db);
    });
}
