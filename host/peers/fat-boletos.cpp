// fat-boletos: the outside bank-slip service on 127.0.0.1, for tests and the demo.
#include "boletos/Boletos.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-boletos", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<boletos::Boletos>(s, db);
    });
}
