#include "foundation/TrocoCupom.h"

#include "rtl/StringList.h"

namespace TrocoCupom {

void Recebimentos(rtl::TStringList& sql, const std::string& colunas, std::initializer_list<std::string> partes) {
    sql.Add("SELECT " + colunas + " FROM (");
    sql.Add("SELECT P.*, CASE WHEN TROCO IS NOT NULL THEN ROW_NUMBER() OVER (PARTITION BY CASE WHEN TROCO IS NULL");
    sql.Add("       THEN 0 ELSE 1 END ORDER BY PARTE, ID_CUPOM_RECEBIMENTO) END ORDEM_TROCO FROM (");
    bool primeira = true;
    for (const std::string& parte : partes) {
        if (!primeira) sql.Add(" UNION ALL ");
        sql.Add(parte);
        primeira = false;
    }
    sql.Add(") P) ORDER BY PARTE, ID_CUPOM_RECEBIMENTO");
}

}  // namespace TrocoCupom
