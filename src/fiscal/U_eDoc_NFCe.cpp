// The coupon's NFC-e or NF-e through the manager server: the batch number of
// each sending, from the coupon connection's sequences.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add(TipoEnvio == teNFCE ? "SELECT KORVA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL LOTE FROM DUAL"
                                    : "SELECT KORVA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL LOTE FROM DUAL");
    q.Open();
    return q.FieldByName("LOTE").AsFloat();
}
