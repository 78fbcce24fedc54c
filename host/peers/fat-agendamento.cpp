// fat-agendamento: the delivery-scheduling service on 127.0.0.1, for tests and the demo.
#include "agendamento/Agendamento.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-agendamento", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<agendamento::Agendamento>(s, db);
    });
}
