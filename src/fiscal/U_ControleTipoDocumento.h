#pragma once
// The fiscal-document managers as the rest of the module sees them: the
// interface both manager screens implement and the factory that picks the
// company's screen (foundation/aberturas/Edoc.h, the opener the rooms below
// reach them by), the set-up of the fiscal-document components
// (foundation/U_ControleTipoDocumento_Componentes.h) and the parsers of the
// tax services' answers.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "rtl/DateTime.h"

namespace U_ControleTipoDocumento {

// ---- factory ------------------------------------------------------------------
// The company's manager screen, new at every call and owned by the
// application: TF_eDoc when MENSAGEIRO is exactly "M", TF_eDoc_Nativo
// otherwise (with its NF-e, CT-e and MDF-e components set up). `tipo` is not
// read.
IImplementsEdoc* criarTelaEdoc(uint8_t tipo, double codigoEmpresa);

// ---- tax-service answers ------------------------------------------------------------
// Each reads the answer XML's root children by their exact names (a later
// match overwrites an earlier one), dates as dd/mm/yyyy hh:nn:ss, and keeps
// the whole answer in XML. Text that is not well-formed raises.
U_KORVA::TRetornoManager lerRetornoSefaz(const std::string& xml);
// Raises unless the root has cStat and xMotivo.
U_KORVA::TRetornoManager lerRetornoLote(const std::string& xml);
U_KORVA::TRetornoRecibo lerRetornoRecibo(const std::string& xml, int quantidade);
U_KORVA::TRetornoManager lerRetornoEvento(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoEventoCTe(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoCancelamento(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoInutilizacao(const std::string& xml);
U_KORVA::TRetornoManager lerRetornoConsultaSituacao(const std::string& xml);
// The first docZip of the distribution batch, as the answer carries it.
std::string lerRetornoDistribuicaoDFe(const std::string& xml);

// The situation letter of a tax-service status code.
std::string converterStatusSituacao(int cStat);
// "2026-03-02T10:15:30-03:00" -> "02/03/2026 10:15:30" (the offset dropped
// without shifting the time); "" for an empty text.
std::string formatarDataHoraSefaz(const std::string& dataHora);
// `data`, a reading of the server's clock, as "yyyy-mm-ddThh:nn:ss"; given
// an offset as sufixo, the time is that of the offset's zone, followed by it.
std::string formatarDataHoraUTC(const std::string& sufixo, rtl::TDateTime data);
// The text after inicio, less the one character that follows it, up to fim;
// "" when inicio is absent or fim is missing or comes first.
std::string extrairTextoEntre(const std::string& texto, const std::string& inicio, const std::string& fim);
// KORVA_MAT.ESTADO.FUSO_HORARIO of the state; "" without a row.
std::string retornaFusoHorario(const std::string& UF);
// The temporary folder with its trailing delimiter.
std::string retornaDiretorioTemporario();

}  // namespace U_ControleTipoDocumento

// The CT-e being built and sent: its id, its TX2 lines (owned by the
// record's holder), its key and what the sending records of it.
struct TCTe {
    int id_cte = 0;
    std::shared_ptr<rtl::TStringList> CTe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

// The manager server's service status as the status readers leave it: the
// environment's text, the contingency and normal services' texts and the
// mode's number (0 Normal, 1 FS-DA, 2 DPEC, 3 SCAN, 4 SVC-AN or EPEC, 5 SVC-RS).
struct TStatusNFCe {
    std::string Ambiente;
    std::string SitScan;
    std::string SitSefaz;
    int Modo = 0;
};

// Who called the coupon operations, for the coupon's log: the point of sale,
// the e-Doc manager or a sending thread.
enum TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };
