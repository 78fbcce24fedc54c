// The prints of the native manager that travel with an invoice.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void TF_eDoc_Nativo::BtnCertificadosClick(rtl::TObject*) {
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        U_Rel_Nota_Avulsa_Certificado_Inspecao::Imprime(selecao->FieldByName("SEQUENCIAL_NOTA").AsFloat());
}
