// The certificate expiry warning both screens show: the date each screen
// finds, and the days left counted on the database server's calendar.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

void TF_eDoc_Base::VerificaVencimentoCertificado(const std::string& tipo) {
    try {
        lblInfoCertificado->SetCaption("");
        const int limite = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                                   !Q_Parametros->FieldByName("QTD_DIAS_NOTIFICACAO").IsNull()
                               ? int(Q_Parametros->FieldByName("QTD_DIAS_NOTIFICACAO").AsInteger())
                               : 50;
        const std::string data = DataVencimentoCertificado(tipo);
        if (data.empty()) {
            lblInfoCertificado->SetCaption("Data de Validade do Certificado não encontrada!");
            return;
        }
        lblInfoDataCertificado->SetCaption(data);
        auto q = NovaConsulta({" select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias ",
                               " from dual"});
        q->ParamByName("data").SetAsString(data);
        q->Open();
        const int dias = q->IsEmpty() ? 0 : int(q->FieldByName("Dias").AsInteger());
        std::string aviso;
        if (dias < limite && dias > 0)
            aviso = "Faltam " + rtl::IntToStr(dias) + " Dia(s) para vencer o Certificado Digital!";
        else if (dias == 0)
            aviso = "O Certificado Digital Vence Hoje!";
        else if (dias < 0)
            aviso = "O Certificado Digital expirou!";
        if (aviso.empty()) return;
        lblInfoCertificado->SetCaption(aviso);
        lblInfoDataCertificado->Font.Color = 255;
    } catch (const std::exception& e) {
        vcl::MessageDlg(TextoFalhaCertificado() + "\r" + e.what(), vcl::mtError, {vcl::mbOK});
    }
}
