// The database writes and lookups of the native manager that its sending,
// cancellation, undo and coupon flows share: each on a query of its own.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_eDoc_Nativo {

std::string vJustificativaCancelamento;
int vReimprimeCancelamento = 0;
std::string vMotivoCancelamentoEscolhido;
int vRecepcaoFisicaCancelamento = 0;
int vPedidoDestinoCancelamento = 0;
bool vVariosDocumentosComLeitor = false;

}  // namespace U_eDoc_Nativo

using namespace U_eDoc_Nativo;

// ---- invoice and CT-e writers ------------------------------------------------------------

void TF_eDoc_Nativo::cancelarNFeBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento) {
    TRespostasCancelamento respostas{vJustificativaCancelamento, vReimprimeCancelamento, vMotivoCancelamentoEscolhido,
                                     vRecepcaoFisicaCancelamento, vPedidoDestinoCancelamento,
                                     vVariosDocumentosComLeitor, vCancelarConfirmado};
    cancelarNotaBancoCom(id_nota_fiscal, data_cancelamento, respostas);
}

// ---- one-value lookups -----------------------------------------------------------------------

// ---- answer log, checks and integration steps -------------------------------------------------

// A failing read raises: the caller must not take it for a list with its keys.
bool TF_eDoc_Nativo::VerificaChaveAdquirentePendente(int SequencialRomaneio) {
    auto q = NovaConsulta({"SELECT COUNT(*)",
                           "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C,",
                           "       KORVA_VEN.NOTA_VENDA_ADQUIRENTE A, KORVA_VEN.ROMANEIO R",
                           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                           "   AND P.SITUACAO NOT IN ('C', 'R')",
                           "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                           "   AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1",
                           // an order whose buyer's invoice was never recorded lacks its key too;
                           // the row of another load the order was once on is not this one's
                           "   AND A.SEQUENCIAL_PEDIDO(+) = P.SEQUENCIAL_PEDIDO",
                           "   AND A.SEQUENCIAL_ROMANEIO(+) = P.SEQUENCIAL_ROMANEIO",
                           "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                           "   AND (A.CHAVE_ACESSO_NOTA_VENDA IS NULL OR R.DATA_FECHAMENTO_REMESSA IS NULL)"});
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(SequencialRomaneio);
    q->Open();
    return q->Fields(0).AsInteger() > 0;
}

void TF_eDoc_Nativo::Q_ParametrosAfterOpen(db::TDataSet& DataSet) {
    auto texto = [&DataSet](const char* campo) {
        db::TField* f = DataSet.FindField(campo);
        return f && !DataSet.IsEmpty() ? f->AsString() : std::string();
    };
    Caminho_Logo = texto("ARQUIVO_LOGO");
    Caminho_RTM = texto("ARQUIVO_RTM");
    if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
}
