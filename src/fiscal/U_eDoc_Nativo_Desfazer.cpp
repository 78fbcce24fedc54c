// Undoing the billing of a loading list's invoices never transmitted: the
// shared undo with this screen's slip button and its check of a loading
// list whose remittance on behalf of a buyer is closed.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

void TF_eDoc_Nativo::btnDesfazerClick(rtl::TObject*) {
    desfazerFaturamentoSelecionadas(
        abaCTeAtiva(), [this](bool habilitar, bool manter) { habilitaBotoes(habilitar, manter); },
        [](db::TQuery& ativa) {
            // The list's invoices whose category requires the buyer's key: one or more.
            if (ativa.FieldByName("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN").AsInteger() > 0 &&
                !ativa.FieldByName("DATA_FECHAMENTO_REMESSA").IsNull() &&
                ativa.FieldByName("NOTA_REMESSA_REFERENCIADA").AsInteger() > 0) {
                vcl::MessageDlg("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário "
                                "\"desfazer o fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o "
                                "faturamento.",
                                vcl::mtWarning, {vcl::mbOK});
                throw rtl::EAbort();
            }
        });
}
