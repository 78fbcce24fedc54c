// The recipient line of a CT-e sent through the manager server: the billing
// addresses of the party that pays for the service.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

void TF_eDoc::CriaConsultasEmailCTe() {
    Q_EnvEmail = ConsultaDaTela(
        "Q_EnvEmail",
        {"SELECT X.ENTIDADE, X.ID_ENTIDADE, E.NOME, M.EMAIL",
         "  FROM (SELECT DECODE(C.TOMADOR_PAPEL, 0, 'Remetente', 1, 'Expedidor', 2, 'Recebedor',",
         "                      3, 'Destinatario', 4, 'Tomador') ENTIDADE,",
         "               DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE,",
         "                      2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE,",
         "                      4, C.TOMADOR_ID_ENTIDADE) ID_ENTIDADE",
         "          FROM KORVA_FIS.CTE C",
         "         WHERE C.ID_CTE = :ID_CTE) X",
         "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = X.ID_ENTIDADE",
         "  LEFT JOIN KORVA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = X.ID_ENTIDADE AND M.TIPO_MAIL = 'FA'",
         " GROUP BY X.ENTIDADE, X.ID_ENTIDADE, E.NOME, M.EMAIL",
         " ORDER BY M.EMAIL"});
}

void TF_eDoc::adicionarEmailDestinatarioCTe(double id_cte, rtl::TStringList& cte) {
    Q_EnvEmail->Close();
    Q_EnvEmail->ParamByName("ID_CTE").SetAsFloat(id_cte);
    Q_EnvEmail->Open();
    std::string enderecos;
    for (Q_EnvEmail->First(); !Q_EnvEmail->Eof(); Q_EnvEmail->Next()) {
        const std::string email = rtl::Trim(Q_EnvEmail->FieldByName("EMAIL").AsString());
        if (!email.empty()) {
            enderecos = rtl::Trim(enderecos);
            enderecos += enderecos.empty() ? email : "," + email;
            continue;
        }
        const std::string entidade = Q_EnvEmail->FieldByName("ENTIDADE").AsString();
        exibirLog("Email não enviado ao " + entidade, U_eDoc_Comum::kCorFalha);
        exibirLog("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"", U_eDoc_Comum::kCorFalha);
        exibirLog(entidade + ": " + Q_EnvEmail->FieldByName("ID_ENTIDADE").AsString() + " - " +
                      Q_EnvEmail->FieldByName("NOME").AsString(),
                  U_eDoc_Comum::kCorFalha);
    }
    cte.Add("emaildestinatario=" + enderecos);
}
