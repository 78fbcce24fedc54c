#pragma once
// The side actions every mapping screen shares: the day's XML import
// divergence report and the DANFE of the loaded NF-e from the document
// manager.
#include <string>

namespace rtl {
class TComponent;
}
namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace rpt {
class TppReport;
class TppDBPipeline;
class TppImage;
class TppLabel;
}  // namespace rpt

namespace xmlimport_detail {

struct RelatorioDivergencia {
    rpt::TppDBPipeline* Pipeline = nullptr;
    rpt::TppReport* Relatorio = nullptr;
    rpt::TppImage* Logotipo = nullptr;
    rpt::TppLabel* Usuario = nullptr;  // "Usuário: " + user, set at print
};

// The A4 report over Fonte (the divergence query's rows): title, logo,
// company and column titles; one line a divergence; the footer.
RelatorioDivergencia CriaRelatorioDivergencia(rtl::TComponent* Dono, db::TDataSource* Fonte);

// Reopens the query for the company and today, and shows the report in a
// preview released afterwards, also when showing fails.
void ImprimeDivergencias(rtl::TComponent* Dono, db::TQuery& Divergencia, rpt::TppReport& Relatorio, double Empresa);

// Before each print: the logo loaded the first time only (a failure leaves
// the report without it), the user's label every time.
void PreparaImpressaoDivergencia(rpt::TppImage& Logotipo, rpt::TppLabel& Usuario);

// Asks the manager at Servidor for the DANFE address of Chave and opens the
// downloaded PDF. Only a 44-digit key names the temporary file; a key of any
// other form, an address off the manager's own host and port, or a failed
// download open nothing and raise their reason for the user. Returns the
// file opened.
std::string AbreDanfe(net::TIdHTTP& Http, const std::string& Servidor, const std::string& Chave);

}  // namespace xmlimport_detail
