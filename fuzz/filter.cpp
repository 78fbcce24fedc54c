// The dataset filter: each input is a Filter text (after one byte of
// options) applied to a small table of every field type; only the filter's
// own EDatabaseError may come out.
#include <memory>

#include "Fuzz.h"
#include "db/db.h"
#include "oraemu/Engine.h"

namespace {

// One instance serves all inputs. Members are destroyed in reverse order, so the query goes before
// the database and the connection it was opened through.
struct Table {
    std::shared_ptr<db::EngineConnection> conn = db::EngineConnection::Open(":memory:", "KORVA");
    std::unique_ptr<db::TDatabase> database = std::make_unique<db::TDatabase>("Data_Base");
    std::unique_ptr<db::TQuery> q = std::make_unique<db::TQuery>();
    Table() {
        database->SetName("Database1");
        database->SetHandle(conn);
        auto& e = conn->Engine();
        e.Execute("CREATE TABLE CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), CIDADE VARCHAR2(30), "
                  "LIMITE NUMBER(12,2), TAXA FLOAT, CADASTRO DATE, ATIVO CHAR(1))");
        e.Execute("INSERT INTO CLIENTE VALUES (1, 'Açougue Central', 'Chapecó', 1500.5, 0.25, "
                  "TO_DATE('01/02/2023','DD/MM/YYYY'), 'S')");
        e.Execute("INSERT INTO CLIENTE VALUES (2, 'Frigorífico Sul', 'Lages', NULL, 1e-3, "
                  "TO_DATE('15/03/2023 10:30','DD/MM/YYYY HH24:MI'), 'N')");
        // NULL date and flag, a negative limit: comparisons in a filter meet missing values as
        // well as ordinary ones.
        e.Execute("INSERT INTO CLIENTE VALUES (3, 'Mercado Bom Preço', 'Chapecó', -320, NULL, NULL, NULL)");
        e.Execute("INSERT INTO CLIENTE VALUES (4, 'mercado da vila', '', 80.25, 12345678901.5, "
                  "TO_DATE('31/12/9999','DD/MM/YYYY'), 'S')");
        q->SetName("Q_Fuzz");
        // Differs in letter case from the "Data_Base" given to the TDatabase, so opening the query
        // relies on a lookup that ignores case.
        q->SetDatabaseName("data_base");
        q->SQL().SetText("select * from CLIENTE order by CODIGO");
        q->Open();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Table t;
    fuzz::Input in(data, size);
    // Takes the first byte modulo 4, so byte 7 gives option 3; empty input gives 0 and an empty
    // filter text.
    t.q->SetFilterOptions(in.Pick(4));
    t.q->SetFilter(in.Rest());
    try {
        t.q->SetFiltered(true);
        for (t.q->First(); !t.q->Eof(); t.q->Next()) {
        }
    } catch (const db::EDatabaseError&) {
    }
    // Reached after a full walk and after a caught error alike, so the next input sets its options
    // and text on the shared query with filtering off.
    t.q->SetFiltered(false);
    return 0;
}
