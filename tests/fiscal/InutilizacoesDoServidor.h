#pragma once
// The voidings a document-manager peer kept in its database file, one line
// each, made by the SQL expression `linha` over its table.
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"

namespace fiscaltest {

inline std::vector<std::string> InutilizacoesDoServidor(const std::string& arquivo, const std::string& linha) {
    db::TDatabase banco("ManagerDoTeste");
    banco.Params().Add("SERVER NAME=" + arquivo);
    banco.Params().Add("USER NAME=MANAGER");
    banco.Open();
    db::TQuery q;
    q.SetDatabaseName("ManagerDoTeste");
    q.SQL().Add("SELECT " + linha + " AS linha FROM inutilizacao ORDER BY id");
    std::vector<std::string> linhas;
    for (q.Open(); !q.Eof(); q.Next()) linhas.push_back(q.FieldByName("LINHA").AsString());
    q.Close();
    return linhas;
}

}  // namespace fiscaltest
