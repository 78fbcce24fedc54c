/*
 * Prepares a host program's database connection, from option text to a finished login.
 * ValorDaOpcao and Inteiro turn arguments into checked values, AbreBanco yields an engine whose
 * session table is known to answer, and Entra logs in on that engine. Bad options and unusable
 * files leave as BadInput, a busy database as BancoOcupado.
 */
#include "SessaoHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "erpdb/ErpDb.h"

namespace fathost {

std::string ValorDaOpcao(int argc, char** argv, int& i) {
    if (i + 1 >= argc) throw BadInput{std::string(argv[i]) + " precisa de um valor"};
    // Moves i onto the value, so the caller's own ++i goes on to the next option: with the option
    // at 3, i returns as 4.
    return argv[++i];
}

long Inteiro(const std::string& opcao, const std::string& valor, long min, long max) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    long v = std::strtol(valor.c_str(), &end, 10);
    // Empty text needs its own test, as strtol then stops at the terminator just as after a full
    // number. In "12x" it stops at the x, which *end catches.
    if (valor.empty() || *end || errno || v < min || v > max)
        throw BadInput{opcao + " espera um número inteiro de " + std::to_string(min) + " a " +
                       std::to_string(max) + ", recebeu \"" + valor + "\""};
    return v;
}

std::unique_ptr<oraemu::Engine> AbreBanco(const std::string& path, const std::string& user) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) throw BadInput{"arquivo de banco de dados não encontrado: " + path};
    if (!S_ISREG(st.st_mode)) throw BadInput{"não é um arquivo de banco de dados: " + path};
    if (access(path.c_str(), R_OK | W_OK) != 0) throw BadInput{"arquivo de banco de dados sem leitura e escrita: " + path};
    std::unique_ptr<oraemu::Engine> e;
    try {
        // Only a file of zero bytes gets a new schema; one with content is opened as it is.
        e = st.st_size == 0 ? erpdb::CreateDatabase(path, user) : erpdb::OpenDatabase(path, user);
    } catch (const std::exception& ex) {
        throw BadInput{"não foi possível abrir o banco de dados " + path + ": " + ex.what()};
    }
    try {
        // The false condition reads no rows; the query fails if the table cannot be queried, so
        // that shows here and not halfway through the login.
        e->Execute("select count(*) from korva.korva_session where 1 = 0");
    } catch (const std::exception&) {
        throw BadInput{"o banco de dados " + path + " não tem a tabela KORVA.KORVA_SESSION"};
    }
    return e;
}

namespace {

void GravaSessao(oraemu::Engine& e, const Sessao& s) {
    const std::vector<std::pair<std::string, std::string>> linhas = {
        {"SERVER NAME", s.db},
        {"USER NAME", s.user},
        {"LANGUAGE", std::to_string(s.language)},
        {"DEFAULT COMPANY", std::to_string(s.company)},
    };
    int ordem = 0;
    for (const auto& [nome, valor] : linhas) {
        // Names get the prefix, as in "*BDE*USER NAME", and n_value numbers the rows 1 to 4 in
        // list order.
        oraemu::Params p{{"name", rtl::Variant("*BDE*" + nome)}, {"c_value", rtl::Variant(valor)},
                         {"n_value", rtl::Variant(int64_t(++ordem))}};
        e.Execute("insert into korva.korva_session (name, c_value, n_value) values (:name, :c_value, :n_value)", p);
    }
}

}  // namespace

void Entra(oraemu::Engine& e, const Sessao& s, const std::function<void()>& dbsync) {
    // The host's own login sets up its session before the module borrows it.
    e.Execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    oraemu::Params p{{"empresa", rtl::Variant(int64_t(s.company))}};
    e.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", p);
    // The rows and the module's delete of them are one unit of the host's
    // session, so no other login reads them; the unit waits for the write
    // lock that another clerk's open transaction may hold.
    try {
        e.StartTransaction();
    } catch (const oraemu::EOracleError& ex) {
        // Code 54 is Oracle's "resource busy"; other errors pass on unchanged. No rollback is due,
        // as the transaction never began.
        if (ex.Code() != 54) throw;
        throw BancoOcupado{"O banco de dados está ocupado com a gravação de outra sessão. "
                           "Aguarde o término e entre novamente."};
    }
    try {
        GravaSessao(e, s);
        dbsync();
        e.Commit();
    } catch (...) {
        // Catches whatever GravaSessao, dbsync or the commit throws, so a failed login leaves no
        // session rows behind, and the caller still gets the original exception.
        e.Rollback();
        throw;
    }
}

}  // namespace fathost
