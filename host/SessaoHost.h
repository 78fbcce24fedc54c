#pragma once
// What the host programs (fat-host, fat-pdv) do before the module works on
// their connection: open the ERP database file, check their whole-number
// options, and log in as the host does (NLS and company on the session, then
// the "*BDE*" rows of KORVA.KORVA_SESSION and the module's DBSync as one unit
// of the session).
#include <functional>
#include <memory>
#include <string>

#include "oraemu/Engine.h"

namespace fathost {

// Bad input of the command line or the database file: nothing was written.
struct BadInput {
    std::string message;
};

// The database stayed busy with another session's write for the whole of the
// engine's wait: the login wrote nothing.
struct BancoOcupado {
    std::string message;
};

// The value after option argv[i], which `i` then points at.
std::string ValorDaOpcao(int argc, char** argv, int& i);

// The value of a whole-number option, from `min` to `max`.
long Inteiro(const std::string& opcao, const std::string& valor, long min, long max);

// The ERP database FILE; an empty file gets the ERP schema.
std::unique_ptr<oraemu::Engine> AbreBanco(const std::string& path, const std::string& user);

struct Sessao {
    std::string db;
    std::string user;
    long company = 1;
    long language = 1;
};

// The host's login on `e`; `dbsync` hands the connection to the module,
// which reads and deletes the rows. Throws BancoOcupado when another
// session's write kept the database busy past the engine's wait.
void Entra(oraemu::Engine& e, const Sessao& s, const std::function<void()>& dbsync);

}  // namespace fathost
