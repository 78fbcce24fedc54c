// The checks the native manager runs on its selection before a send or a
// cancellation.
#include "billing/edoc/U_eDocObservacao.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_eDoc_Nativo {
std::string vExisteNotaSaidaSelecionada = "0";
}


void TF_eDoc_Nativo::verificaSelecaoCancelamento(db::TQuery& q) {
    U_eDoc_Nativo::vExisteNotaSaidaSelecionada = "0";
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    verificaSelecaoCancelamentoNotas(q, forma.codigo, [](db::TQuery& r) {
        if (r.FieldByName("TIPO_DOCUMENTO").AsString() == "1") U_eDoc_Nativo::vExisteNotaSaidaSelecionada = "1";
    });
}

void TF_eDoc_Nativo::verificaSelecaoCancelamentoCTe(db::TQuery& q) {
    U_eDoc_Nativo::vExisteNotaSaidaSelecionada = "0";
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    verificaSelecaoCancelamentoCTes(q, forma.codigo);
}

bool TF_eDoc_Nativo::verificaSelecaoEnvio(const std::string& operacao) {
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    return verificaSelecaoEnvioNFe(operacao, forma.codigo, retornarMotivoContingencia());
}
