#pragma once
// The delivery-scheduling trips: a loading list with its deliveries, invoices
// and items sent as a trip, a trip cancelled, and the progress line the
// managers show for each. The routines keep no state between calls; they
// neither start nor commit a transaction.
#include <string>

#include "integrations/delivery/SiviraFullWebService.h"
#include "vcl/ComCtrls.h"
#include "vcl/Graphics.h"

// The two operations whose names head the stored copies.
enum class TServico { ImportarViagem, CancelarViagem };

// Sends the loading list as a trip when the company monitors its trips with
// this service (UTILIZA_MONITORAMENTO_VIAGEM 1, layout "R"). Codigo is the
// service's trip id, -1 when nothing was sent or the call failed; with
// Gravar the outcome goes to the loading list.
void EnviaViagemRavex(std::string& XmlEnvio, std::string& XmlRetorno, int& Codigo, std::string& Mensagem,
                      bool Gravar, double SequencialRomaneio, double CodigoEmpresa);
// Cancels the trip IdViagem; with Gravar an accepted cancellation is written
// to the loading list whose number Identificador holds.
void CancelaViagemRavex(int IdViagem, const std::string& Identificador, const std::string& Cnpj,
                        std::string& Mensagem, bool Gravar, int& Codigo, std::string& XmlRetorno,
                        double CodigoEmpresa);
// One line in Cor (bold unless 0), shown at once.
void ExibeLogRavex(vcl::TRichEdit* Editor, const std::string& Texto, vcl::TColor Cor);

namespace ravex_detail {

// Fills Viagem from the loading list; an empty trip when it is not found.
void CarregaViagem(SiviraFull::Viagem& Viagem, double SequencialRomaneio);
// The stored copy of a request (Resposta false: Login Usuario, Senha empty)
// or an answer, the operation element in namespace Namespace.
std::string GeraXMLViagem(const net::TRemotable& Objeto, TServico Servico, bool Resposta,
                          const std::string& Usuario, const std::string& Namespace);
void GravaEnvioMonitoramento(const std::string& XmlEnvio, const std::string& XmlRetorno, int Codigo,
                             double SequencialRomaneio);
void GravaCancelamentoMonitoramento(int Codigo, double SequencialRomaneio);

}  // namespace ravex_detail
