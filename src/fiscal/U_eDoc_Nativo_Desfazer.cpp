// Undoing the billing of a loading list's invoices never transmitted: the
// check of the selection and the undo, one committed transaction per ticked
// row.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

void TF_eDoc_Nativo::btnDesfazerClick(rtl::TObject*) {
    verificaSelecaoFaturamento(*selecionarNFe());
    if (vcl::MessageDlg("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    const int reentregas = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
                               ? int(Q_Romaneio->FieldByName("QUANTIDADE_REENTREGA").AsInteger())
                               : 0;
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        vcl::MessageDlg("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    habilitaBotoes(false, false);
    db::TQuery* ativa = queryAtiva();
    if (!ativa) {
        habilitaBotoes(true, false);
        return;
    }
    db::TDatabase& banco = *ativa->Database();
    // The list is not reopened while it is walked: an undone row keeps its values.
    for (ativa->First(); !ativa->Eof(); ativa->Next()) {
        if (ativa->FieldByName("SEL").AsInteger() != 1) continue;
        try {
            if (!banco.InTransaction()) banco.StartTransaction();
            if (ativa->FieldByName("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN").AsInteger() == 1 &&
                !ativa->FieldByName("DATA_FECHAMENTO_REMESSA").IsNull() &&
                ativa->FieldByName("NOTA_REMESSA_REFERENCIADA").AsInteger() > 0) {
                vcl::MessageDlg("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário "
                                "\"desfazer o fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o "
                                "faturamento.",
                                vcl::mtWarning, {vcl::mbOK});
                throw rtl::EAbort();
            }
            const double romaneio = ativa->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
            EnviaReclassificacaoWebhook(rtl::FloatToStr(romaneio), "D");
            auto q = NovaConsulta(
                {"BEGIN", " KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); ", "END;"});
            q->ParamByName("seq_romaneio").SetAsFloat(romaneio);
            q->ParamByName("sequencial_pedido").SetAsFloat(ativa->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            q->ExecSQL();
            if (ativa->FieldByName("REENTREGA").AsString() == "Não") {
                // The control rows of this row's outbound note (its own before-open handler).
                Q_VerificaControle->Close();
                Q_VerificaControle->Open();
                if (!Q_VerificaControle->IsEmpty()) {
                    const double notaSaida = ativa->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
                    for (Q_VerificaControle->First(); !Q_VerificaControle->Eof(); Q_VerificaControle->Next())
                        restaurarSaldoICMSSTRetido(rtl::FloatToStr(notaSaida));
                    ExcluiControleICMSSTRetido(notaSaida);
                }
            }
            if (banco.InTransaction()) banco.Commit();
        } catch (...) {
            if (banco.InTransaction()) banco.Rollback();
            habilitaBotoes(true, true);
            remarcarSelecao(*selecionarNFe());
            throw;
        }
    }
    vcl::MessageDlg("Processamento Concluído!", vcl::mtInformation, {vcl::mbOK});
    remarcarSelecao(*selecionarNFe());
    habilitaBotoes(true, false);
}
