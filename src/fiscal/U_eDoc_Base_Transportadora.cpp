// The carrier's e-mail of a loading list: after its invoices are sent or
// mailed again, every carrier that wants it gets the list of the loading
// list's invoices, ten to a message, queued as notifications to each of its
// addresses. The native screen also attaches each invoice's XML and DANFE.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using U_eDoc_Comum::kCorPasso;

namespace {

// Replaces every occurrence of the marker whatever its letter case, so a text written with
// <PLACA_VEICULO> is filled as well. A text without the marker comes back unchanged.
std::string Troca(const std::string& texto, const char* marca, const std::string& valor) {
    return rtl::StringReplace(texto, marca, valor, rtl::rfReplaceAll | rtl::rfIgnoreCase);
}

}  // namespace

// Builds the queries that EnviarEmailTransportadora and fecharEmailTransportadora dereference
// without a check, so it has to run before either of them.
void TF_eDoc_Base::CriaConsultasTransportadora() {
    btnExportaRomaneioExcel->Hint = "Exportar para Excel";
    btnExportaRomaneioExcel->ShowHint = true;
    auto consulta = [this](const char* nome, std::initializer_list<const char*> linhas) {
        return ConsultaDoForm(nome, linhas);
    };
    // Gives one row per invoice. The clause list only picks the loading lists: one sent invoice is
    // enough to bring in all invoices of its list that have a fiscal document. A null
    // ENVIAR_EMAIL_TRANSPORTADORA counts as no. The ordering by loading list is essential, because
    // the sending loop recognises the end of a list by the number changing on the next row.
    Q_Transportadora = consulta(
        "Q_Transportadora",
        {"SELECT R.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO,",
         "       (SELECT MIN(EE.EMAIL) FROM KORVA_VEN.ENTIDADE_EMAIL EE WHERE EE.ID_ENTIDADE = T.ID_ENTIDADE) E_MAIL,",
         "       NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NF.DATA_EMISSAO, NF.CHAVE_ACESSO, NF.PESO_BRUTO, NF.VALOR_TOTAL,",
         "       (SELECT A.MENSAGEM FROM KORVA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = T.ID_AUTO_TEXTO) TEXTO,",
         "       R.PLACA_VEICULO, T.RAZAO_SOCIAL",
         "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T, KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF",
         " WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         "   AND NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1",
         "   AND NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
         "   AND R.SEQUENCIAL_ROMANEIO IN (SELECT S.SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA S, KORVA.CLAUSULA_IN C",
         "                                  WHERE C.CHAVE = 15 AND S.ID_NOTA_FISCAL = C.NUMERO)",
         " ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA"});
    qryAutoTexto = consulta("qryAutoTexto", {"SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM KORVA.AUTO_TEXTO",
                                             " WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO"});
    // One row per address of the carrier, each repeating the sender and the name of the company. A
    // carrier without addresses gives no rows, which fecharEmailTransportadora reports.
    Q_DadosEmailTransp = consulta(
        "Q_DadosEmailTransp", {"SELECT E.EMAIL DESTINO, EMP.MAIL_FATURAMENTO_SAIDA REMETENTE, EMP.RAZAO_SOCIAL",
                               "  FROM KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ENTIDADE_EMAIL E, KORVA_FIS.EMPRESA EMP",
                               " WHERE T.SEQUENCIAL_TRANSPORTADORA = :sequencial_transportadora",
                               "   AND E.ID_ENTIDADE = T.ID_ENTIDADE",
                               "   AND EMP.CODIGO_EMPRESA = :codigo_empresa",
                               " ORDER BY E.EMAIL"});
    // The block commits by itself, so each notification is kept even if a later address fails. It
    // also commits whatever else is pending in the same session. ENVIADO starts at 0, which leaves
    // the row queued.
    Q_InserirNotificacao = consulta(
        "Q_InserirNotificacao",
        {"BEGIN",
         "  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,",
         "    REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)",
         "  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), :TIPO, :REMETENTE,",
         "    :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA);",
         "  COMMIT;",
         "END;"});
}

// With the query closed or empty the click does nothing.
void TF_eDoc_Base::btnExportaRomaneioExcelClick(rtl::TObject*) {
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) U_KORVA::ExportaGridExcel(DBTVRomaneio);
}

// Walks the invoices of the chosen loading lists and cuts them into messages, looking one row
// ahead to know when to close one. The texts and addresses are loaded at the start of a message
// and used by fecharEmailTransportadora at its end.
void TF_eDoc_Base::EnviarEmailTransportadora(db::TQuery& Notas) {
    Q_Transportadora->Close();
    // Q_Transportadora reads clause list 15, so IDs left from an earlier run would mail those
    // loading lists again. The list is emptied and refilled before the query is reopened.
    U_KORVA::LimpaClausulaIn(15);
    // Only authorised invoices select a loading list. If there are none, the query comes back
    // empty and the method ends without a log line.
    for (Notas.First(); !Notas.Eof(); Notas.Next())
        if (Notas.FieldByName("SITUACAO").AsString() == "A")
            U_KORVA::InsereClausulaIn(15, Notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
    Q_Transportadora->Open();
    if (Q_Transportadora->IsEmpty()) return;
    exibirLog("Enviando e-mail para Transportadora ...", kCorPasso);
    db::TQuery& t = *Q_Transportadora;
    // A zero romaneio means that no message is open. It makes the loop load texts and addresses
    // before adding the next invoice.
    double romaneio = 0, transportadora = 0;
    std::string lista, assunto, mensagem;
    std::vector<std::string> chaves;
    int contador = 0;
    t.First();
    while (!t.Eof()) {
        // Runs for each message, not just for each loading list: the previous message already had
        // its list marker replaced, so a continuation needs the template afresh.
        if (romaneio == 0) {
            qryAutoTexto->Close();
            qryAutoTexto->ParamByName("ID_AUTO_TEXTO").SetAsFloat(t.FieldByName("ID_AUTO_TEXTO").AsFloat());
            qryAutoTexto->Open();
            Q_DadosEmailTransp->Close();
            Q_DadosEmailTransp->ParamByName("codigo_empresa").SetAsFloat(Notas.FieldByName("CODIGO_EMPRESA").AsFloat());
            Q_DadosEmailTransp->ParamByName("sequencial_transportadora")
                .SetAsFloat(t.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat());
            Q_DadosEmailTransp->Open();
            // Reads the current row and the company name, so Q_DadosEmailTransp must be open by
            // now. The <lista_dados_notas> marker is left in place until the invoices of the
            // message are gathered.
            auto marcas = [&](std::string texto) {
                texto = Troca(texto, "<placa_veiculo>", t.FieldByName("PLACA_VEICULO").AsString());
                texto = Troca(texto, "<sequencial_romaneio>", t.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
                texto = Troca(texto, "<razao_social_empresa>", Q_DadosEmailTransp->FieldByName("RAZAO_SOCIAL").AsString());
                return Troca(texto, "<razao_social_transportadora>", t.FieldByName("RAZAO_SOCIAL").AsString());
            };
            assunto = marcas(qryAutoTexto->FieldByName("ASSUNTO").AsString());
            mensagem = marcas(qryAutoTexto->FieldByName("MENSAGEM").AsString());
        }
        // A null issue date leaves the text after "Data:" blank.
        const db::TField& data = t.FieldByName("DATA_EMISSAO");
        lista += "     Pedido: " + t.FieldByName("SEQUENCIAL_PEDIDO").AsString() + "\r\n" + "     Nota: " +
                 t.FieldByName("NOTA_SAIDA").AsString() + "\r\n" + "     Data: " +
                 (data.IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", data.AsDateTime())) + "\r\n" +
                 "     Chave de Acesso: " + t.FieldByName("CHAVE_ACESSO").AsString() + "\r\n" + "     Peso Bruto: " +
                 t.FieldByName("PESO_BRUTO").AsString() + " Kg " + "\r\n" + "     Valor Total: R$ " +
                 t.FieldByName("VALOR_TOTAL").AsString() + "\r\n\r\n";
        // Kept before moving on, since after Next the fields belong to the following invoice,
        // perhaps of another list and carrier.
        romaneio = t.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        transportadora = t.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
        chaves.push_back(t.FieldByName("CHAVE_ACESSO").AsString());
        ++contador;
        t.Next();
        // Eof is tested first, so the last invoice of all also closes its message.
        const bool mesmoRomaneio = !t.Eof() && t.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() == romaneio;
        // A list of 23 invoices gives messages of 10, 10 and 3, the first two ending in
        // "CONTINUE...". A list of exactly 10 gives one message without that ending, because the
        // next row is no longer of the same list.
        if (mesmoRomaneio && contador <= 9) continue;
        if (mesmoRomaneio && contador == 10) lista += "CONTINUE...";
        contador = 0;
        // The list goes where the template has its marker. A template without it is sent without
        // the invoices.
        mensagem = Troca(mensagem, "<lista_dados_notas>", lista);
        fecharEmailTransportadora(Notas, romaneio, transportadora, assunto, mensagem, chaves);
        // Forces the reload even when the next row continues the same loading list.
        romaneio = 0;
        lista.clear();
        chaves.clear();
    }
    exibirLog("Envio de email para Transportadora finalizado.", kCorPasso);
}

// Queues one notification per address, using the text and address queries as the caller left them
// open for this message. The loading list and carrier numbers serve only the log lines.
void TF_eDoc_Base::fecharEmailTransportadora(db::TQuery& Notas, double romaneio, double transportadora,
                                             const std::string& assunto, const std::string& mensagem,
                                             const std::vector<std::string>& chaves) {
    const std::string numero = rtl::FloatToStr(transportadora);
    // A missing text or address is logged and not raised, so the caller goes on with the next
    // message. The text is checked first: a carrier lacking both is told only of the text.
    if (qryAutoTexto->IsEmpty()) {
        exibirLog("Texto de E-mail da Transportadora (" + numero + ") não configurado!", kCorPasso);
        return;
    }
    if (Q_DadosEmailTransp->IsEmpty()) {
        exibirLog("Nenhum e-mail da Transportadora (" + numero + ") configurado!", kCorPasso);
        return;
    }
    // One address that went through is enough for the closing line. With three addresses and one
    // failing, the log shows one error and then the mail as sent.
    bool enviado = false;
    for (Q_DadosEmailTransp->First(); !Q_DadosEmailTransp->Eof(); Q_DadosEmailTransp->Next()) {
        // The try covers a single address, so a failure does not keep the remaining ones from
        // being queued.
        try {
            // The ID is drawn before the insert because the attachments below must refer to the
            // same notification.
            const double id = U_KORVA::RetornaSequencia("KORVA.SQ_NOTIFICACAO");
            db::TQuery& n = *Q_InserirNotificacao;
            n.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
            // The text's process as it stands: a text without one gives none, not process 0.
            n.ParamByName("ID_PROCESSO_NOTIFICACAO")
                .SetValue(qryAutoTexto->FieldByName("ID_PROCESSO_NOTIFICACAO").Value());
            n.ParamByName("TIPO").SetAsString("E");
            n.ParamByName("REMETENTE").SetAsString(Q_DadosEmailTransp->FieldByName("REMETENTE").AsString());
            n.ParamByName("DESTINATARIO").SetAsString(Q_DadosEmailTransp->FieldByName("DESTINO").AsString());
            n.ParamByName("ASSUNTO").SetAsString(assunto);
            // Bound as a memo because the template plus up to ten invoice blocks can grow long.
            n.ParamByName("MENSAGEM").SetAsMemo(mensagem);
            n.ParamByName("TABELA").SetAsString("KORVA_NFE.NOTA_FISCAL");
            n.ParamByName("CHAVE").SetAsString(Notas.FieldByName("ID_NOTA_FISCAL").AsString());
            n.ParamByName("CODIGO_EMPRESA").SetAsFloat(Notas.FieldByName("CODIGO_EMPRESA").AsFloat());
            // The notification is already committed when the attachments are added to it.
            n.ExecSQL();
            // The mail lists every invoice of the list, but only an authorised
            // one has the XML and DANFE to attach: an invoice the send ticked
            // again in typing has none, and its failure would cost the others
            // theirs.
            if (FAnexoTransportadora)
                for (const std::string& chave : chaves)
                    if (Notas.Locate("CHAVE_ACESSO", rtl::Variant(chave)) &&
                        Notas.FieldByName("SITUACAO").AsString() == "A")
                        FAnexoTransportadora(id, Notas);
            enviado = true;
        } catch (const std::exception&) {
            exibirLog("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário", kCorPasso);
        }
    }
    if (enviado)
        exibirLog("E-mail do Romaneio (" + rtl::FloatToStr(romaneio) + ") enviado para Transportadora (" + numero + ").",
                  kCorPasso);
}
