// The TX2 text of the native manager's documents: the field writer the
// document builders share.
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"

void TF_eDoc_Nativo::gerarTags(rtl::TStringList& lista, db::TQuery& query) {
    U_eDoc_Comum::adicionarCamposTX2(lista, query);
}
