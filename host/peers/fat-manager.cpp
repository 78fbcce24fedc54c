// fat-manager: the outside document-manager server on 127.0.0.1, for tests and the demo.
#include "lib/Program.h"
#include "manager/Manager.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-manager", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<manager::Manager>(s, db);
    });
}
